// The damage pass: which stage areas changed since the last frame, and which device boxes the
// repaint therefore covers.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "runtime/display/Container.h"
#include "runtime/render/Coverage.h"
#include "runtime/render/GlowEffect.h"
#include "runtime/render/RenderGeometry.h"
#include "runtime/render/RenderState.h"
#include "runtime/render/Renderer.h"

namespace rt {

using namespace render;

namespace {

// More separate damage rectangles than this are coarsened to tiles.
constexpr size_t kMaxRects = 48;

// The exact union of the boxes as disjoint boxes (pixman's banded regions): overlapping damage
// is repainted once, and two nearby pieces do not drag in the empty corners of their bounding box.
std::vector<Box> unionOf(const std::vector<Box>& boxes) {
    std::unique_ptr<cairo_region_t, void (*)(cairo_region_t*)> region{cairo_region_create(),
                                                                      cairo_region_destroy};
    for (const Box& b : boxes) {
        const cairo_rectangle_int_t r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        cairo_region_union_rectangle(region.get(), &r);
    }
    std::vector<Box> out(size_t(cairo_region_num_rectangles(region.get())));
    for (size_t i = 0; i < out.size(); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region.get(), int(i), &r);
        out[i] = {r.x, r.y, r.x + r.width, r.y + r.height};
    }
    return out;
}

// Too many pieces: cover them with tiles, then join tile runs into rows and equal rows into
// columns. Bounded output, and never much more area than the pieces had.
std::vector<Box> coverWithTiles(const std::vector<Box>& boxes, int width, int height) {
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    std::vector<uint8_t> tile(size_t(cols) * rows, 0);
    for (const auto& b : boxes)
        for (int r = b.y0 / kTile; r <= (b.y1 - 1) / kTile; ++r)
            for (int c = b.x0 / kTile; c <= (b.x1 - 1) / kTile; ++c)
                tile[size_t(r) * cols + c] = 1;
    std::vector<Box> out;
    std::map<std::pair<int, int>, size_t> open;  // run [c0, c1) → the box growing down with it
    for (int r = 0; r < rows; ++r) {
        std::map<std::pair<int, int>, size_t> next;
        for (int c = 0; c < cols;) {
            if (!tile[size_t(r) * cols + c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < cols && tile[size_t(r) * cols + c])
                ++c;
            const int y1 = std::min(height, (r + 1) * kTile);
            if (auto it = open.find({c0, c}); it != open.end()) {
                out[it->second].y1 = y1;
                next[{c0, c}] = it->second;
            } else {
                next[{c0, c}] = out.size();
                out.push_back({c0 * kTile, r * kTile, std::min(width, c * kTile), y1});
            }
        }
        open = std::move(next);
    }
    return out;
}

}  // namespace

std::vector<DeviceRect> Renderer::damagedArea(std::vector<Rect> damage) const {
    std::vector<Box> boxes;
    boxes.reserve(damage.size());
    for (const auto& r : damage)
        if (auto b = boxOf({r.x * m_sx, r.y * m_sy, r.width * m_sx, r.height * m_sy}, kSlack,
                           m_width, m_height))
            boxes.push_back(*b);
    boxes = unionOf(boxes);
    if (boxes.size() > kMaxRects)
        boxes = coverWithTiles(boxes, m_width, m_height);
    std::vector<DeviceRect> out;
    out.reserve(boxes.size());
    for (const auto& b : boxes)
        out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    return out;
}

// `world` is the object's own local → stage transform, handed down so no node walks to the root.
void Renderer::collectDamage(DisplayObject& o, const Matrix& world) {
    RenderState& rs = o.renderState();
    rs.layer.changed = true;
    if (rs.dirty) {
        // An underlay's cover changing (fading) changes nothing below it.
        std::vector<Rect>& damage = &o == m_underlay.cover ? m_coverDamage : m_damage;
        if (rs.painted)
            damage.push_back(rs.lastBounds);
        damage.push_back(refreshBounds(o, world));
        return;
    }
    if (!rs.subtreeDirty)
        return;
    rs.subtreeDirty = false;
    // Nothing under a hidden object or a mask is painted (a mask's changes repaint what it
    // masks), so changes down there damage nothing. Their marks stay: showing the object
    // refreshes its whole subtree.
    if (!o.visible() || o.isMask())
        return;
    Rect subtree;
    if (auto* c = dynamic_cast<Container*>(&o))
        for (const auto& child : c->childList()) {
            const RenderState& cs = child->renderState();
            if (cs.dirty || cs.subtreeDirty)
                collectDamage(*child, world * child->localMatrix());
            if (cs.painted)
                subtree = subtree.united(cs.lastBounds);
        }
    rs.lastBounds = finishBounds(o, world, subtree);
    rs.painted = true;
}

// Stage bounds of the subtree as it will be painted; clears its dirty marks on the way.
Rect Renderer::refreshBounds(DisplayObject& o, const Matrix& world) {
    RenderState& rs = o.renderState();
    rs.layer.changed = true;
    rs.dirty = rs.subtreeDirty = false;
    rs.painted = true;
    Rect subtree;
    if (auto* c = dynamic_cast<Container*>(&o))
        for (const auto& child : c->childList())
            subtree = subtree.united(refreshBounds(*child, world * child->localMatrix()));
    rs.lastBounds = finishBounds(o, world, subtree);
    return rs.lastBounds;
}

Rect Renderer::finishBounds(const DisplayObject& o, const Matrix& world, Rect subtree) const {
    if (!o.visible() || o.isMask())
        return {};
    Rect bounds = subtree.united(world.mapRect(o.contentBounds()));
    if (const auto& m = o.mask(); m && m->stage())
        bounds = bounds.intersected(m->getBounds(nullptr));
    if (o.glow() && !bounds.isEmpty()) {
        const double pad = glowPad(o);
        bounds = {bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad};
    }
    return bounds;
}

// The halo's reach in stage pixels (it is blurred in device pixels).
double Renderer::glowPad(const DisplayObject& o) const {
    return glowReach(*o.glow()) / std::min(m_sx, m_sy) + 1;
}

// Whether a child is painted at all in this frame's repaint (not hidden, not a mask, and, when
// only part of the target is repainted, touching that part).
bool Renderer::paintedThisFrame(const DisplayObject& child, const Coverage* cull) {
    if (!child.visible() || child.isMask())
        return false;
    const RenderState& rs = child.renderState();
    return !cull || !rs.painted || cull->touches(rs.lastBounds);
}

}  // namespace rt
