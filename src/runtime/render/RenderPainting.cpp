// Painting: the tree walked top-down onto the target, from rasters where the cache has them,
// with layers, masks, glows and fades.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Coverage.h"
#include "runtime/render/GlowEffect.h"
#include "runtime/render/GraphicsPainter.h"
#include "runtime/render/Outline.h"
#include "runtime/render/RenderGeometry.h"
#include "runtime/render/RenderState.h"
#include "runtime/render/Renderer.h"

namespace rt {

using namespace render;

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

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

// A large rectangle of an ARGB picture's fully covered pixels: a band of rows, each opaque
// across nearly the same columns (a backdrop or a strip of ground, short of its soft edges).
Raster::Area opaqueAreaOf(cairo_surface_t* argb) {
    const int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    Raster::Area best, band;
    for (int y = 0; y < h; ++y) {
        // The row's longest opaque run.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        int l = 0, r = 0;
        for (int x = 0; x < w;) {
            while (x < w && (row[x] & 0xFF000000u) != 0xFF000000u)
                ++x;
            const int start = x;
            while (x < w && (row[x] & 0xFF000000u) == 0xFF000000u)
                ++x;
            if (x - start > r - l)
                l = start, r = x;
        }
        const int x0 = std::max(band.x0, l), x1 = std::min(band.x1, r);
        // The band goes on while it keeps most of its width; otherwise one starts at this row.
        if (band.y1 == y && x1 - x0 >= (band.x1 - band.x0) * 15 / 16 && x1 > x0)
            band = {x0, band.y0, x1, y + 1};
        else
            band = {l, y, r, r > l ? y + 1 : y};
        if (band.size() > best.size())
            best = band;
    }
    return best;
}

const Raster::Area& opaqueArea(const Raster& r) {
    if (!r.opaqueArea)
        r.opaqueArea = opaqueAreaOf(r.surface.get());
    return *r.opaqueArea;
}

bool isOpaque(const Raster& r) {
    const Raster::Area& a = opaqueArea(r);
    return a.x0 == 0 && a.y0 == 0 && a.x1 == cairo_image_surface_get_width(r.surface.get()) &&
           a.y1 == cairo_image_surface_get_height(r.surface.get());
}

// Fewer opaque pixels than this are blended with the rest: a copy of their own would save little.
constexpr int64_t kMinCopied = 4096;

// Fills a rectangle of the source set on `cr` (in its pixels) with `op`.
void fillArea(cairo_t* cr, int x0, int y0, int x1, int y1, cairo_operator_t op) {
    if (x1 <= x0 || y1 <= y0)
        return;
    cairo_set_operator(cr, op);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
}

}  // namespace

// Where a raster of `o`'s content goes under `world`: pixel (u, v) of it at device point
// m(u, v); `snapped` when that is a whole-pixel move, with the matrix made exactly one.
Renderer::Placement Renderer::place(const Raster& r, const Matrix& world) {
    Matrix m = world * Matrix::scaling(1 / r.scaleX, 1 / r.scaleY) *
               Matrix::translation(r.originX, r.originY);
    // Unrotated and within half a pixel of its size: placed whole-pixel and unscaled, which keeps
    // it crisp and takes pixman's fast path.
    const bool snap = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 &&
                      std::abs(std::abs(m.a) - 1) * r.fullWidth <= 0.5 &&
                      std::abs(std::abs(m.d) - 1) * r.fullHeight <= 0.5;
    if (snap) {
        m.a = m.a < 0 ? -1 : 1;
        m.d = m.d < 0 ? -1 : 1;
        m.b = m.c = 0;
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    return {m, snap};
}

// The first drawing this frame's walk paints, when it is painted unfaded and unmasked, as its own
// raster or as a layer kept whole; null otherwise.
const DisplayObject* Renderer::firstPlainDrawing(const DisplayObject& o,
                                                 const Coverage* cull) const {
    if (o.alpha() < 1 || o.glow() || (o.mask() && o.mask()->stage()))
        return nullptr;
    if (o.cacheAsBitmap())
        return paintsAsLayer(o, 1.0) ? &o : nullptr;
    if (o.contentIdentity() && !m_cover.hidesContentOf(o))
        return &o;
    const auto* c = dynamic_cast<const Container*>(&o);
    if (!c)
        return nullptr;
    const auto& children = c->childList();
    for (size_t i = m_cover.firstShownChild(o); i < children.size(); ++i)
        if (paintedThisFrame(*children[i], cull))
            return firstPlainDrawing(*children[i], cull);
    return nullptr;
}

// Whether `first`, the first thing painted (firstPlainDrawing), is an opaque picture (a raster
// placed whole-pixel, or a layer) over all of `area`.
bool Renderer::backdropCovers(const DisplayObject* first, const std::vector<DeviceRect>& area) {
    if (!m_caching || area.empty() || !first)
        return false;
    const Matrix world = m_target.fromStage * first->concatenatedMatrix();
    if (world.determinant() == 0)
        return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (first->cacheAsBitmap()) {
        const Layer& layer = first->renderState().layer;
        if (mustRedrawLayer(*first, world) || !layer.opaque)
            return false;
        x0 = layer.x, y0 = layer.y;
        x1 = x0 + cairo_image_surface_get_width(layer.surface.get());
        y1 = y0 + cairo_image_surface_get_height(layer.surface.get());
    } else {
        const Raster* r = m_cache.find(*first, scaleX(world), scaleY(world),
                                       visiblePart(*first, world, m_target.width, m_target.height));
        if (!r)
            return false;
        const Placement p = place(*r, world);
        if (!p.snapped || p.m.a != 1 || p.m.d != 1)
            return false;
        const Raster::Area& a = opaqueArea(*r);
        x0 = int(p.m.tx) + a.x0, y0 = int(p.m.ty) + a.y0;
        x1 = int(p.m.tx) + a.x1, y1 = int(p.m.ty) + a.y1;
    }
    return std::all_of(area.begin(), area.end(), [&](const DeviceRect& d) {
        return d.x >= x0 && d.y >= y0 && d.x + d.width <= x1 && d.y + d.height <= y1;
    });
}

void Renderer::paintAll(cairo_t* cr, Stage& stage, const Coverage* cull,
                        const std::vector<DeviceRect>& area, cairo_surface_t* under) {
    m_target = {Matrix::scaling(m_sx, m_sy), m_width, m_height};
    // The stage is white where nothing is drawn; under an opaque backdrop that never shows.
    if (under && blendCover(under, area)) {
        // The cover's own drawing is on the target with what it hides.
    } else if (under) {
        cairo_set_source_surface(cr, under, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (!backdropCovers(firstPlainDrawing(stage, cull), area)) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    paintContent(cr, stage, m_target.fromStage, 1.0);
    paintChildren(cr, stage, m_target.fromStage, 1.0, cull);
    m_blendedCover = nullptr;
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
    SurfacePtr surface = m_cache.pictures().make(CAIRO_FORMAT_ARGB32, area.width, area.height);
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
        // Nothing below shows through it: a plain copy, far cheaper than blending, kept to the
        // picture (a painted copy would clear all around it).
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cr, layer.x, layer.y, cairo_image_surface_get_width(layer.surface.get()),
                        cairo_image_surface_get_height(layer.surface.get()));
        cairo_fill(cr);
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
    if (!o.contentIdentity() || m_cover.hidesContentOf(o) || &o == m_blendedCover)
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
    const auto [m, snap] = place(*r, world);
    const int w = cairo_image_surface_get_width(r->surface.get());
    const int h = cairo_image_surface_get_height(r->surface.get());
    if (snap && alpha >= 1) {
        // Where nothing below shows through it, a copy of its pixels: far cheaper than blending.
        // Rectangles keep each part to its pixels (a painted copy would clear all around it).
        // A small one is blended whole: looking for its opaque pixels would cost more than
        // copying them saves, and blending an opaque pixel gives the same as copying it.
        const bool large = int64_t(w) * h >= kMinCopied;
        const Raster::Area a = large ? opaqueArea(*r) : Raster::Area{};
        if (large && (isOpaque(*r) || (m.a == 1 && m.d == 1 && a.size() >= kMinCopied))) {
            setMatrix(cr, m);
            cairo_set_source_surface(cr, r->surface.get(), 0, 0);
            fillArea(cr, 0, 0, w, a.y0, CAIRO_OPERATOR_OVER);
            fillArea(cr, 0, a.y0, a.x0, a.y1, CAIRO_OPERATOR_OVER);
            fillArea(cr, a.x0, a.y0, a.x1, a.y1, CAIRO_OPERATOR_SOURCE);
            fillArea(cr, a.x1, a.y0, w, a.y1, CAIRO_OPERATOR_OVER);
            fillArea(cr, 0, a.y1, w, h, CAIRO_OPERATOR_OVER);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_identity_matrix(cr);
            return true;
        }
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
            SurfacePtr turned =
                m_cache.pictures().make(CAIRO_FORMAT_ARGB32, box->x1 - box->x0, box->y1 - box->y0);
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

}  // namespace rt
