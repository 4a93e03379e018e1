#pragma once
// A tree of vector art as loaded from an SVG file: named parts (ids) with their transforms and
// opacities, and shared drawing data at the leaves. Built by the SVG loader, read by the library.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/display/Graphics.h"

namespace rt {

struct ArtNode {
    std::string id;                                // empty for anonymous drawing
    Matrix transform;                              // parent space ← local
    double opacity = 1;                            // group/element opacity
    std::shared_ptr<const GraphicsData> graphics;  // this node's own drawing (leaf), may be null
    std::vector<ArtNode> children;                 // in document order
};

struct ArtDocument {
    ArtNode root;  // its transform maps the viewBox onto width × height
    double width = 0, height = 0;
    Rect viewBox;
};

// Finds the node with this id anywhere below `from` (depth first, `from` included), or nullptr.
const ArtNode* findArtNode(const ArtNode& from, std::string_view id);

}  // namespace rt
