// The underlay: the picture of what lies below a cover over the whole target, kept while the
// cover is there and brought up to date with what changes below it, so that the frames of a
// fading cover (the white-out of a step change) copy it and blend the cover over it.
#include <utility>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Coverage.h"
#include "runtime/render/RenderGeometry.h"
#include "runtime/render/Renderer.h"

namespace rt {

using namespace render;

void Renderer::keepUnderlay(const Cover& found) {
    if (!found.found()) {
        m_underlay = {};
        return;
    }
    // Another cover: what lies below it is all still to be painted.
    if (m_underlay.cover != found.object()) {
        m_underlay = {};
        m_underlay.cover = found.object();
    }
}

void Renderer::paintUnderlay(Stage& stage, Cover cover) {
    const bool whole = !m_underlay.picture || !m_underlay.complete;
    std::vector<DeviceRect> area;
    if (whole) {
        m_underlay.picture = m_cache.pictures().make(CAIRO_FORMAT_RGB24, m_width, m_height);
        area = {{0, 0, m_width, m_height}};
    } else {
        area = damagedArea(std::exchange(m_underlay.pending, {}));
    }
    m_underlay.pending.clear();
    m_underlay.complete = true;
    if (area.empty() || cairo_surface_status(m_underlay.picture.get()) != CAIRO_STATUS_SUCCESS)
        return;
    ContextPtr cr{cairo_create(m_underlay.picture.get())};
    Coverage coverage(m_width, m_height, m_sx, m_sy);
    for (const auto& r : area) {
        cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
        coverage.mark(r);
    }
    cairo_clip(cr.get());
    const Coverage* cull = whole ? nullptr : &coverage;
    // Painted as a frame without the cover would paint it.
    const Cover outer = std::exchange(m_cover, {});
    const Target target = std::exchange(m_target, {Matrix::scaling(m_sx, m_sy), m_width, m_height});
    prepareRasters(stage, cull);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    paintBelow(cr.get(), stage, m_target.fromStage, cover, 0, cull);
    cairo_surface_flush(m_underlay.picture.get());
    m_target = target;
    m_cover = outer;
}

// `o` is the container at `level` of the way down to the cover: its drawing and the children
// before the way on, then the way on, and nothing after (that lies above the cover).
void Renderer::paintBelow(cairo_t* cr, const DisplayObject& o, const Matrix& world,
                          const Cover& cover, size_t level, const Coverage* cull) {
    const auto& way = cover.way();
    const auto* c = dynamic_cast<const Container*>(&o);
    if (level >= way.size() || way[level].container != &o || !c)
        return;
    paintContent(cr, o, world, 1.0);
    const auto& children = c->childList();
    const size_t on = way[level].child;
    for (size_t i = 0; i < on && i < children.size(); ++i)
        if (paintedThisFrame(*children[i], cull))
            paintNode(cr, *children[i], world * children[i]->localMatrix(), 1.0, cull);
    if (level + 1 < way.size() && on < children.size())
        paintBelow(cr, *children[on], world * children[on]->localMatrix(), cover, level + 1, cull);
}

}  // namespace rt
