#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/GlowEffect.h"
#include "runtime/render/GraphicsPainter.h"
#include "runtime/render/RenderState.h"

namespace rt {

namespace {

// Rasters stand in for vectors snapped to whole pixels and sized to a quarter pixel, so what they
// paint may reach this far past the exact bounds; damage and culling allow for it.
constexpr int kSlack = 2;
// More separate damage rectangles than this are coarsened to tiles.
constexpr size_t kMaxRects = 48;
constexpr int kTile = 32;
// Objects looked at, top-most first, for a cover hiding the rest of a large repaint: a white-out
// is near the top of the tree, and a tree without one costs no more than this.
constexpr int kCoverSearch = 64;

// The device scale content is drawn at under `world`: what a raster is looked up by, the same for
// the walk that prepares rasters and for the painting that uses them.
double scaleX(const Matrix& world) {
    return std::hypot(world.a, world.b);
}
double scaleY(const Matrix& world) {
    return std::hypot(world.c, world.d);
}

// The part of `o`'s content, in its local units, that can show on a target of `width` × `height`
// under `world`; nothing when all of it lies on the target.
std::optional<Rect> visiblePart(const DisplayObject& o, const Matrix& world, int width,
                                int height) {
    const Rect target{0, 0, double(width), double(height)};
    if (target.contains(world.mapRect(o.contentBounds())))
        return std::nullopt;
    return world.inverted().mapRect(target);
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

struct Box {
    int x0, y0, x1, y1;
};

// Whether every pixel of an ARGB picture is fully covered.
bool coversEveryPixel(cairo_surface_t* argb) {
    const int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x)
            all &= row[x];
        if ((all & 0xFF000000u) != 0xFF000000u)
            return false;
    }
    return true;
}

// Whether an item's outline (if any) stays clear of a device area: every segment of a path made of
// straight lines, widened by the most its line and joins can reach, misses it.
bool outlineMisses(const PathItem& item, const Matrix& world, const Rect& area) {
    if (!item.stroke)
        return true;
    const double scale = std::max(scaleX(world), scaleY(world));
    const double reach =
        item.stroke->width * std::max(1.0, item.stroke->miterLimit) * scale / 2 + 2;
    Point start{}, last{};
    bool open = false;
    auto segmentMisses = [&](Point a, Point b) {
        const Point p = world.apply(a), q = world.apply(b);
        const Rect r{std::min(p.x, q.x) - reach, std::min(p.y, q.y) - reach,
                     std::abs(p.x - q.x) + 2 * reach, std::abs(p.y - q.y) + 2 * reach};
        return !r.intersects(area);
    };
    for (const PathCommand& c : item.commands) {
        switch (c.op) {
            case PathOp::MoveTo:
                start = last = c.p[0];
                open = true;
                break;
            case PathOp::LineTo:
                if (!segmentMisses(last, c.p[0]))
                    return false;
                last = c.p[0];
                break;
            case PathOp::Close:
                if (open && !segmentMisses(last, start))
                    return false;
                last = start;
                break;
            case PathOp::CurveTo:
                return false;  // not worth bounding: such outlines take the group
        }
    }
    return true;
}

// Device box holding a rect, rounded out by `slack` pixels and kept on the target.
std::optional<Box> boxOf(const Rect& device, int slack, int width, int height) {
    if (device.isEmpty())
        return std::nullopt;
    const Box b{std::max(0, int(std::floor(device.x)) - slack),
                std::max(0, int(std::floor(device.y)) - slack),
                std::min(width, int(std::ceil(device.right())) + slack),
                std::min(height, int(std::ceil(device.bottom())) + slack)};
    if (b.x1 <= b.x0 || b.y1 <= b.y0)
        return std::nullopt;
    return b;
}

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

// Which device tiles this frame repaints; painting skips subtrees that touch none of them.
class Renderer::Coverage {
  public:
    Coverage(int width, int height, double sx, double sy)
        : m_cols((width + kTile - 1) / kTile),
          m_rows((height + kTile - 1) / kTile),
          m_tiles(size_t(m_cols) * m_rows, 0),
          m_sx(sx),
          m_sy(sy) {}

    void mark(const DeviceRect& r) {
        for (int row = r.y / kTile; row <= (r.y + r.height - 1) / kTile; ++row)
            for (int c = r.x / kTile; c <= (r.x + r.width - 1) / kTile; ++c)
                m_tiles[size_t(row) * m_cols + c] = 1;
        // Kept in stage space, widened by the slack, for a quick first test.
        const double px = (kSlack + 1) / m_sx, py = (kSlack + 1) / m_sy;
        m_extent = m_extent.united(
            {r.x / m_sx - px, r.y / m_sy - py, r.width / m_sx + 2 * px, r.height / m_sy + 2 * py});
    }

    // Stage-space bounds meet a repainted tile.
    bool touches(const Rect& stage) const {
        if (!stage.intersects(m_extent))
            return false;
        const int c0 = std::max(0, int(std::floor(stage.x * m_sx)) - kSlack) / kTile;
        const int r0 = std::max(0, int(std::floor(stage.y * m_sy)) - kSlack) / kTile;
        const int c1 =
            std::min(m_cols - 1, (int(std::ceil(stage.right() * m_sx)) + kSlack) / kTile);
        const int r1 =
            std::min(m_rows - 1, (int(std::ceil(stage.bottom() * m_sy)) + kSlack) / kTile);
        for (int row = r0; row <= r1; ++row)
            for (int c = c0; c <= c1; ++c)
                if (m_tiles[size_t(row) * m_cols + c])
                    return true;
        return false;
    }

  private:
    int m_cols, m_rows;
    std::vector<uint8_t> m_tiles;
    double m_sx, m_sy;
    Rect m_extent;
};

Renderer::Renderer(const Stage& stage, int width, int height)
    : m_width(0),
      m_height(0),
      m_sx(1),
      m_sy(1),
      m_stageW(stage.stageWidth()),
      m_stageH(stage.stageHeight()) {
    resize(width, height);
}

void Renderer::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == m_width && height == m_height && m_surface)
        return;
    m_width = width;
    m_height = height;
    m_sx = width / m_stageW;
    m_sy = height / m_stageH;
    m_surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    m_cache.clear();
    m_fullRepaint = true;
}

void Renderer::setCaching(bool on) {
    m_caching = on;
    m_fullRepaint = true;
}

std::vector<DeviceRect> Renderer::render(Stage& stage) {
    m_cache.nextFrame();
    for (auto& r : stage.takeDamage())
        m_damage.push_back(r);
    // An unchanged tree is not walked at all.
    const RenderState& root = stage.renderState();
    if (root.dirty || root.subtreeDirty)
        collectDamage(stage, Matrix{});
    if (!m_caching)
        m_fullRepaint = true;

    std::vector<DeviceRect> out;
    const bool full = m_fullRepaint;
    if (full)
        out = {{0, 0, m_width, m_height}};
    else
        out = damagedArea(std::move(m_damage));
    m_fullRepaint = false;
    m_damage.clear();
    if (out.empty())
        return out;

    ContextPtr cr{cairo_create(m_surface.get())};
    Coverage coverage(m_width, m_height, m_sx, m_sy);
    for (const auto& r : out) {
        cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
        coverage.mark(r);
    }
    cairo_clip(cr.get());
    if (m_caching) {
        // A large repaint (a step change) may lie wholly under an opaque cover: what that hides
        // is neither drawn nor painted in this frame, but ahead of the frames that show it.
        int64_t area = 0;
        for (const auto& r : out)
            area += int64_t(r.width) * r.height;
        if (area * 2 >= int64_t(m_width) * m_height)
            m_cover =
                Cover::find(stage, Matrix::scaling(m_sx, m_sy), m_width, m_height, kCoverSearch);
        prepareRasters(stage, full ? nullptr : &coverage);
    }
    paintAll(cr.get(), stage, full ? nullptr : &coverage);
    cairo_surface_flush(m_surface.get());
    m_hiddenBelow = m_hiddenBelow || m_cover.found();
    m_cover = {};
    return out;
}

bool Renderer::prepareHidden(Stage& stage) {
    if (!std::exchange(m_hiddenBelow, false) || !m_caching)
        return false;
    prepareRasters(stage, nullptr);
    return true;
}

void Renderer::prepareRasters(Stage& stage, const Coverage* cull) {
    std::vector<RasterCache::Want> wants;
    const Matrix fromStage = Matrix::scaling(m_sx, m_sy);
    wantContent(stage, fromStage, wants);
    wantChildren(stage, fromStage, 1.0, cull, wants);
    m_cache.prepare(wants);
}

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
        if (rs.painted)
            m_damage.push_back(rs.lastBounds);
        m_damage.push_back(refreshBounds(o, world));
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

// The walk of paintChildren and paintNode, collecting the rasters they will ask for.
void Renderer::wantChildren(const DisplayObject& o, const Matrix& world, double alpha,
                            const Coverage* cull, std::vector<RasterCache::Want>& wants) const {
    const auto* c = dynamic_cast<const Container*>(&o);
    if (!c)
        return;
    const auto& children = c->childList();
    for (size_t i = m_cover.firstShownChild(o); i < children.size(); ++i) {
        const DisplayObject& n = *children[i];
        if (!paintedThisFrame(n, cull))
            continue;
        const Matrix w = world * n.localMatrix();
        const double a = alpha * n.alpha();
        if (a <= 0 || w.determinant() == 0)
            continue;
        const bool layer = paintsAsLayer(n, a);
        if (layer && !mustRedrawLayer(n, w))
            continue;  // its picture is kept whole
        wantContent(n, w, wants);
        // A glowing subtree is drawn whole; a masked one also needs its mask's rasters.
        wantChildren(n, w, a, n.glow() || layer ? nullptr : cull, wants);
        if (const auto& mask = n.mask(); mask && mask->stage()) {
            const Matrix maskWorld = Matrix::scaling(m_sx, m_sy) * mask->concatenatedMatrix();
            wantContent(*mask, maskWorld, wants);
            wantChildren(*mask, maskWorld, 1.0, nullptr, wants);
        }
    }
}

void Renderer::wantContent(const DisplayObject& o, const Matrix& world,
                           std::vector<RasterCache::Want>& wants) const {
    if (o.contentIdentity() && !m_cover.hidesContentOf(o))
        wants.push_back(
            {&o, scaleX(world), scaleY(world), visiblePart(o, world, m_width, m_height)});
}

void Renderer::paintAll(cairo_t* cr, Stage& stage, const Coverage* cull) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    m_target = {Matrix::scaling(m_sx, m_sy), m_width, m_height};
    paintContent(cr, stage, m_target.fromStage, 1.0);
    paintChildren(cr, stage, m_target.fromStage, 1.0, cull);
}

void Renderer::paintChildren(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha,
                             const Coverage* cull) {
    const auto* c = dynamic_cast<const Container*>(&o);
    if (!c)
        return;
    const auto& children = c->childList();
    for (size_t i = m_cover.firstShownChild(o); i < children.size(); ++i) {
        const DisplayObject& child = *children[i];
        if (paintedThisFrame(child, cull))
            paintNode(cr, child, world * child.localMatrix(), alpha, cull);
    }
}

void Renderer::paintNode(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha,
                         const Coverage* cull) {
    const double a = alpha * o.alpha();
    // A flattened object (scale 0) covers nothing; cairo would also refuse its singular matrix
    // and ignore every later drawing call of the frame.
    if (a <= 0 || world.determinant() == 0)
        return;
    if (o.glow()) {
        paintGlowing(cr, o, world, a);
        return;
    }
    if (paintsAsLayer(o, a)) {
        paintLayer(cr, o, world, a);
        return;
    }
    if (o.cacheAsBitmap()) {
        // Painted piece by piece this time; kept as a picture from the next frame on if nothing
        // changes meanwhile.
        Layer& layer = o.renderState().layer;
        layer.surface.reset();
        layer.settled = !std::exchange(layer.changed, false) || layer.settled;
    }
    const auto& mask = o.mask();
    if (!mask || !mask->stage()) {
        paintContent(cr, o, world, a);
        paintChildren(cr, o, world, a, cull);
        return;
    }
    // The groups below are as large as the clip: kept to where the masked subtree can paint.
    cairo_save(cr);
    clipToPainted(cr, o);
    cairo_push_group(cr);
    paintContent(cr, o, world, 1.0);
    paintChildren(cr, o, world, 1.0, cull);
    cairo_pattern_t* content = cairo_pop_group(cr);
    paintMasked(cr, o, content, a);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

// Narrows the clip to where `o`'s subtree paints this frame (its bounds, as the damage pass left
// them, already cut by its mask), with the slack that whole-pixel raster placement needs.
void Renderer::clipToPainted(cairo_t* cr, const DisplayObject& o) const {
    const RenderState& rs = o.renderState();
    if (!rs.painted)
        return;
    const auto box = boxOf(m_target.fromStage.mapRect(rs.lastBounds), kSlack + 1, m_target.width,
                           m_target.height);
    cairo_identity_matrix(cr);
    if (box)
        cairo_rectangle(cr, box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
    else
        cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
}

// `o` with its whole subtree, unfaded, into a new picture of the target area `area`.
SurfacePtr Renderer::drawSubtree(const DisplayObject& o, const Matrix& world,
                                 const DeviceRect& area) {
    SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height)};
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    {
        ContextPtr lc{cairo_create(surface.get())};
        const Matrix shift = Matrix::translation(-area.x, -area.y);
        const Target outer =
            std::exchange(m_target, {shift * m_target.fromStage, area.width, area.height});
        paintContent(lc.get(), o, shift * world, 1.0);
        paintChildren(lc.get(), o, shift * world, 1.0, nullptr);
        m_target = outer;
    }
    cairo_surface_flush(surface.get());
    return surface;
}

// A glowing subtree is drawn whole into a layer of its own, so that its halo comes out the same
// however little of it is being repainted.
void Renderer::paintGlowing(cairo_t* cr, const DisplayObject& o, const Matrix& world,
                            double alpha) {
    const GlowFilter& glow = *o.glow();
    const int reach = glowReach(glow);
    const Rect device = world.mapRect(o.localBounds());
    const Rect padded{device.x - reach, device.y - reach, device.width + 2 * reach,
                      device.height + 2 * reach};
    const auto box = boxOf(padded, 0, m_target.width, m_target.height);
    if (!box)
        return;
    SurfacePtr layer =
        drawSubtree(o, world, {box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0});
    if (!layer)
        return;
    cairo_identity_matrix(cr);
    const auto& mask = o.mask();
    if (!mask || !mask->stage()) {
        paintGlow(cr, layer.get(), box->x0, box->y0, glow, alpha);
        return;
    }
    cairo_push_group(cr);
    paintGlow(cr, layer.get(), box->x0, box->y0, glow, 1.0);
    cairo_pattern_t* content = cairo_pop_group(cr);
    paintMasked(cr, o, content, alpha);
    cairo_pattern_destroy(content);
}

bool Renderer::paintsAsLayer(const DisplayObject& o, double alpha) const {
    // A glow already draws its subtree whole into a layer of its own. A faded subtree fades piece
    // by piece, as it does without the layer: flattened, overlapping pieces would not show
    // through each other. A subtree that has just changed (a new screen, an animation inside) is
    // painted piece by piece: drawing a picture of it would add to that frame's work and could be
    // thrown away the next.
    if (!m_caching || !o.cacheAsBitmap() || o.glow() || alpha < 1)
        return false;
    const Layer& layer = o.renderState().layer;
    return layer.settled && !layer.changed;
}

bool Renderer::mustRedrawLayer(const DisplayObject& o, const Matrix& world) const {
    const Layer& layer = o.renderState().layer;
    return !layer.surface || !(layer.world == world);
}

// The subtree drawn once at its device transform, clipped to the target, then shown as one raster
// until something in it changes or it moves.
void Renderer::paintLayer(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha) {
    Layer& layer = o.renderState().layer;
    if (mustRedrawLayer(o, world)) {
        layer.surface.reset();
        layer.world = world;
        const auto box =
            boxOf(world.mapRect(o.localBounds()), kSlack, m_target.width, m_target.height);
        if (!box)
            return;
        SurfacePtr surface =
            drawSubtree(o, world, {box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0});
        if (!surface)
            return;
        layer.opaque = coversEveryPixel(surface.get());
        layer.surface = std::move(surface);
        layer.x = box->x0;
        layer.y = box->y0;
    }
    if (!layer.surface)
        return;
    cairo_identity_matrix(cr);
    const auto& mask = o.mask();
    const bool masked = mask && mask->stage();
    if (masked)
        cairo_push_group(cr);
    cairo_set_source_surface(cr, layer.surface.get(), layer.x, layer.y);
    if (layer.opaque && !masked) {
        // Nothing below shows through it: a plain copy, far cheaper than blending.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        cairo_paint(cr);
    }
    if (!masked)
        return;
    cairo_pattern_t* content = cairo_pop_group(cr);
    paintMasked(cr, o, content, alpha);
    cairo_pattern_destroy(content);
}

// Paints `content` (a group in target space) at `alpha` where `o`'s mask has shape.
void Renderer::paintMasked(cairo_t* cr, const DisplayObject& o, cairo_pattern_t* content,
                           double alpha) {
    const DisplayObject& mask = *o.mask();
    cairo_identity_matrix(cr);
    cairo_push_group(cr);
    const Matrix maskWorld = m_target.fromStage * mask.concatenatedMatrix();
    // The mask's own shape decides, whatever its visibility or opacity.
    paintContent(cr, mask, maskWorld, 1.0);
    paintChildren(cr, mask, maskWorld, 1.0, nullptr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_identity_matrix(cr);
    if (alpha < 1)
        cairo_push_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, shape);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_pattern_destroy(shape);
}

// An object's own drawing fades as one picture (overlapping paths do not show through each
// other), whether it comes from a raster or from the vectors.
void Renderer::paintContent(cairo_t* cr, const DisplayObject& o, const Matrix& world,
                            double alpha) {
    // Below a cover (its ancestors' own drawing) nothing shows.
    if (!o.contentIdentity() || m_cover.hidesContentOf(o))
        return;
    if (m_caching && paintRaster(cr, o, world, alpha))
        return;
    if (alpha >= 1) {
        setMatrix(cr, world);
        o.paintContent(cr, 1.0);
        cairo_identity_matrix(cr);
        return;
    }
    const auto box = boxOf(world.mapRect(o.contentBounds()), 1, m_target.width, m_target.height);
    if (!box)
        return;
    if (const auto g = o.contentGraphics(); g && g->items.size() == 1) {
        double x0, y0, x1, y1;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        if (outlineMisses(g->items.front(), world, {x0, y0, x1 - x0, y1 - y0})) {
            // One fill whose outline lies nowhere near the repaint (a cover reaching far past
            // the screen): nothing overlaps, so it fades the same painted straight.
            setMatrix(cr, world);
            paintGraphics(cr, *g, alpha);
            cairo_identity_matrix(cr);
            return;
        }
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
    cairo_clip(cr);
    cairo_push_group(cr);
    setMatrix(cr, world);
    o.paintContent(cr, 1.0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_identity_matrix(cr);
}

bool Renderer::paintRaster(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha) {
    const double sx = scaleX(world), sy = scaleY(world);
    const Raster* r =
        m_cache.get(o, sx, sy, visiblePart(o, world, m_target.width, m_target.height));
    if (!r)
        return false;
    // Raster pixel (u, v) is local point ((u + originX) / scaleX, (v + originY) / scaleY).
    Matrix m = world * Matrix::scaling(1 / r->scaleX, 1 / r->scaleY) *
               Matrix::translation(r->originX, r->originY);
    const int w = cairo_image_surface_get_width(r->surface.get());
    const int h = cairo_image_surface_get_height(r->surface.get());
    // Unrotated and within half a pixel of its size: placed whole-pixel and unscaled, which keeps
    // it crisp and takes pixman's fast path.
    const bool snap = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 &&
                      std::abs(std::abs(m.a) - 1) * r->fullWidth <= 0.5 &&
                      std::abs(std::abs(m.d) - 1) * r->fullHeight <= 0.5;
    if (snap) {
        m.a = m.a < 0 ? -1 : 1;
        m.d = m.d < 0 ? -1 : 1;
        m.b = m.c = 0;
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    if (snap) {
        setMatrix(cr, m);
        cairo_set_source_surface(cr, r->surface.get(), 0, 0);
    } else {
        // Resampled on its own, over all of its pixels: pixman steps its sample positions along
        // each row from where the row starts, so resampling straight into a clipped target would
        // come out a level different wherever a repaint starts mid-object.
        const Rect placed = m.mapRect({0, 0, double(w), double(h)});
        const auto box = boxOf(placed, 1, m_target.width, m_target.height);
        if (!box)
            return true;
        // Whole on the target: the same resampling serves again wherever a whole-pixel move
        // takes it, as it comes out the same.
        const bool whole = placed.x - 1 >= 0 && placed.y - 1 >= 0 &&
                           placed.right() + 1 <= m_target.width &&
                           placed.bottom() + 1 <= m_target.height;
        Turned& t = o.renderState().turned;
        const double fx = m.tx - std::floor(m.tx), fy = m.ty - std::floor(m.ty);
        const bool reuse = whole && t.surface && t.source.get() == r->surface.get() && t.a == m.a &&
                           t.b == m.b && t.c == m.c && t.d == m.d && t.fx == fx && t.fy == fy;
        if (!reuse) {
            SurfacePtr turned{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box->x1 - box->x0,
                                                         box->y1 - box->y0)};
            {
                ContextPtr tc{cairo_create(turned.get())};
                setMatrix(tc.get(), Matrix::translation(-box->x0, -box->y0) * m);
                cairo_set_source_surface(tc.get(), r->surface.get(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(tc.get()), CAIRO_FILTER_BILINEAR);
                cairo_paint(tc.get());
            }
            cairo_surface_flush(turned.get());
            t = {};
            if (whole)
                t = {SurfacePtr{cairo_surface_reference(r->surface.get())},
                     m.a,
                     m.b,
                     m.c,
                     m.d,
                     fx,
                     fy,
                     std::move(turned),
                     box->x0,
                     box->y0,
                     m.tx,
                     m.ty};
            else {
                cairo_identity_matrix(cr);
                cairo_set_source_surface(cr, turned.get(), box->x0, box->y0);
                if (alpha >= 1)
                    cairo_paint(cr);
                else
                    cairo_paint_with_alpha(cr, alpha);
                return true;
            }
        }
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, t.surface.get(), t.x + std::round(m.tx - t.tx),
                                 t.y + std::round(m.ty - t.ty));
    }
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_identity_matrix(cr);
    return true;
}

SurfacePtr Renderer::renderToImage(Stage& stage, double scale) {
    const int w = std::max(1, int(std::lround(stage.stageWidth() * scale)));
    const int h = std::max(1, int(std::lround(stage.stageHeight() * scale)));
    Renderer r(stage, w, h);
    r.setCaching(false);
    {
        ContextPtr cr{cairo_create(r.m_surface.get())};
        r.paintAll(cr.get(), stage, nullptr);
    }
    cairo_surface_flush(r.m_surface.get());
    return std::move(r.m_surface);
}

bool Renderer::writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
