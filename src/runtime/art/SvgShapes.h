#pragma once
// Geometry of the SVG basic shapes and paths in the element's own user space. Used by the loader.
#include <string_view>
#include <vector>

#include "runtime/art/SvgXml.h"
#include "runtime/core/Geometry.h"
#include "runtime/display/Graphics.h"

namespace rt::svg {

// Sizes that percentages refer to.
struct Viewport {
    double width = 0;
    double height = 0;
    double diagonal() const;  // sqrt((w² + h²) / 2), the base of non-directional percentages
};

bool isShapeElement(std::string_view name);

// The outline of a path/rect/circle/ellipse/line/polyline/polygon; empty when it draws nothing.
// Path data errors keep what came before the error and are traced once, naming `fileName`.
std::vector<PathCommand> shapeGeometry(const xmlNode* element, std::string_view name,
                                       const Viewport& viewport, std::string_view fileName);

// The exact bounds of the outline (curves included by their extremes, not control points).
Rect pathBounds(const std::vector<PathCommand>& commands);

}  // namespace rt::svg
