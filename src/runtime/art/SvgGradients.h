#pragma once
// Resolves url(#id) paints to linear/radial gradients, following href chains for attributes and
// stops, and baking objectBoundingBox units into the gradient transform. Owned by one load.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/art/SvgShapes.h"
#include "runtime/art/SvgXml.h"
#include "runtime/display/Graphics.h"

namespace rt::svg {

using IdMap = std::unordered_map<std::string, const xmlNode*>;

class GradientTable {
  public:
    GradientTable(const IdMap& ids, Viewport viewport) : m_ids(ids), m_viewport(viewport) {}

    struct Result {
        bool found = false;          // the id names a gradient
        std::optional<Paint> paint;  // empty when it paints nothing (no stops, empty bounds)
    };
    // `bbox` is the shape's bounds in its user space, `toLocal` maps that space into the item's.
    Result resolve(std::string_view id, const Rect& bbox, const Matrix& toLocal,
                   double opacity) const;

  private:
    const IdMap& m_ids;
    Viewport m_viewport;
};

}  // namespace rt::svg
