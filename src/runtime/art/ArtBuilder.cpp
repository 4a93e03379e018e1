#include "runtime/art/ArtBuilder.h"

#include <cmath>

#include "runtime/art/SvgLoader.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Shape.h"

namespace rt {

void applyMatrix(DisplayObject& o, const Matrix& m) {
    const double sx = std::hypot(m.a, m.b);
    const double rotation = std::atan2(m.b, m.a) * 180.0 / M_PI;
    const double sy = sx == 0 ? 0 : m.determinant() / sx;
    o.setPosition(m.tx, m.ty);
    o.setScaleX(sx);
    o.setScaleY(sy);
    o.setRotation(rotation);
}

void buildChildrenInto(Container& into, const ArtNode& node) {
    if (node.graphics)
        into.addChild(std::make_shared<Shape>(node.graphics));
    for (const auto& child : node.children) {
        const bool plainDrawing = child.id.empty() && child.children.empty() &&
                                  child.transform == Matrix{} && child.opacity == 1;
        if (plainDrawing) {
            if (child.graphics)
                into.addChild(std::make_shared<Shape>(child.graphics));
            continue;
        }
        into.addChild(buildDisplay(child));
    }
}

std::shared_ptr<Container> buildDisplay(const ArtNode& node) {
    auto c = std::make_shared<Container>();
    c->setName(node.id);
    applyMatrix(*c, node.transform);
    c->setAlpha(node.opacity);
    buildChildrenInto(*c, node);
    return c;
}

const ArtDocument* ArtFiles::get(const std::string& file) {
    auto it = m_docs.find(file);
    if (it == m_docs.end()) {
        auto doc = loadSvgFile(m_folder / file);
        if (!doc)
            trace("art: cannot use " + (m_folder / file).string());
        it = m_docs.emplace(file, std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const ArtNode* ArtFiles::part(const std::string& file, std::string_view id) {
    const ArtDocument* doc = get(file);
    if (!doc)
        return nullptr;
    const ArtNode* n = findArtNode(doc->root, id);
    if (!n)
        trace("art: " + file + " has no part \"" + std::string(id) + "\"");
    return n;
}

}  // namespace rt
