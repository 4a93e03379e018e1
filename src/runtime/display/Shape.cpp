/*
 * Measures, paints and hit-tests one vector drawing through the graphics functions, skipping them
 * when it is empty.
 */
#include "runtime/display/Shape.h"

#include "runtime/render/GraphicsPainter.h"

namespace rt {

std::shared_ptr<const void> Shape::contentIdentity() const {
    if (m_graphics.isEmpty())
        return nullptr;
    return m_graphics.data();
}

std::shared_ptr<const GraphicsData> Shape::contentGraphics() const {
    if (m_graphics.isEmpty())
        return nullptr;
    return m_graphics.data();
}

Rect Shape::contentBounds() const {
    if (m_graphics.isEmpty())
        return {};
    auto data = m_graphics.data();
    // Bounds are worked out again only when data() returns another object; the share held in
    // m_boundsOf keeps that address from being reused by a new drawing.
    if (data != m_boundsOf) {
        m_bounds = graphicsBounds(*data);
        m_boundsOf = std::move(data);
    }
    return m_bounds;
}

void Shape::paintContent(cairo_t* cr, double alpha) const {
    if (!m_graphics.isEmpty())
        paintGraphics(cr, *m_graphics.data(), alpha);
}

// The bounds turn away far points before the exact test.
bool Shape::hitContent(Point local) const {
    return !m_graphics.isEmpty() && contentBounds().contains(local.x, local.y) &&
           graphicsHitTest(*m_graphics.data(), local.x, local.y);
}

}  // namespace rt
