// The underlay: the picture of what lies below a cover over the whole target, kept while the
// cover is there and brought up to date with what changes below it, so that the frames of a
// fading cover (the white-out of a step change) blend the cover over it, in one pass into the
// target for a white one.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Coverage.h"
#include "runtime/render/FadeBlend.h"
#include "runtime/render/Outline.h"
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
    // The stage's white, unless an opaque backdrop below the cover is the first thing painted
    // over all of the area (the cover itself, or what it holds, is not painted here).
    const DisplayObject* first = firstPlainDrawing(stage, cull);
    bool below = first != nullptr;
    for (const DisplayObject* o = first; o && below; o = o->parent())
        below = o != cover.object();
    if (!below || !backdropCovers(first, area)) {
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }
    paintBelow(cr.get(), stage, m_target.fromStage, cover, 0, cull);
    cairo_surface_flush(m_underlay.picture.get());
    m_target = target;
    m_cover = outer;
}

bool Renderer::blendCover(cairo_surface_t* under, const std::vector<DeviceRect>& area) {
    const DisplayObject* cover = m_cover.object();
    if (!cover || !m_cover.translucent() || area.empty() || !blendsFast())
        return false;
    // Only its own fade: the rest of the way down to it is painted unfaded.
    for (const Cover::Step& s : m_cover.way())
        if (s.container->alpha() != 1)
            return false;
    // One white fill, as the white-out is: painted from the vectors or from a raster of them, it
    // blends the same.
    const auto graphics = cover->contentGraphics();
    if (!graphics || graphics->items.size() != 1)
        return false;
    const PathItem& item = graphics->items.front();
    if (!item.fill || item.fill->gradient || item.fill->color.rgb != 0xFFFFFF ||
        item.fill->color.alpha != 1)
        return false;
    int x0 = m_width, y0 = m_height, x1 = 0, y1 = 0;
    for (const DeviceRect& r : area) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    // Its outline shows nowhere in the repaint, and it has no raster to be painted from.
    const Matrix world = m_target.fromStage * cover->concatenatedMatrix();
    if (!outlineMisses(item, world, {double(x0), double(y0), double(x1 - x0), double(y1 - y0)}) ||
        m_cache.find(*cover, scaleX(world), scaleY(world),
                     visiblePart(*cover, world, m_target.width, m_target.height)))
        return false;
    cairo_surface_t* target = m_surface.get();
    if (cairo_image_surface_get_format(under) != CAIRO_FORMAT_RGB24 ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24 ||
        cairo_image_surface_get_width(under) != m_width ||
        cairo_image_surface_get_height(under) != m_height)
        return false;
    cairo_surface_flush(target);
    const SolidOver white = whiteAt(cover->alpha());
    const int belowStride = cairo_image_surface_get_stride(under);
    const int targetStride = cairo_image_surface_get_stride(target);
    const unsigned char* below = cairo_image_surface_get_data(under);
    unsigned char* pixels = cairo_image_surface_get_data(target);
    for (const DeviceRect& r : area) {
        const int rx0 = std::max(0, r.x), ry0 = std::max(0, r.y);
        const int rx1 = std::min(m_width, r.x + r.width), ry1 = std::min(m_height, r.y + r.height);
        if (rx1 <= rx0 || ry1 <= ry0)
            continue;
        const std::ptrdiff_t at = std::ptrdiff_t(rx0) * 4;
        blendOver(white, {below + std::ptrdiff_t(ry0) * belowStride + at, belowStride},
                  {pixels + std::ptrdiff_t(ry0) * targetStride + at, targetStride}, rx1 - rx0,
                  ry1 - ry0);
        cairo_surface_mark_dirty_rectangle(target, rx0, ry0, rx1 - rx0, ry1 - ry0);
    }
    m_blendedCover = cover;
    return true;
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
