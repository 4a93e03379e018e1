#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/GlowEffect.h"
#include "runtime/render/RenderState.h"

namespace rt {

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

bool intersectsAny(const Rect& r, const std::vector<Rect>* clip) {
    if (!clip) return true;
    for (const auto& c : *clip)
        if (r.intersects(c)) return true;
    return false;
}

// Merges overlapping rectangles; many small ones become their common bounds.
std::vector<Rect> simplify(std::vector<Rect> rects) {
    constexpr size_t kMaxRects = 24;
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].intersects(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + j);
                    merged = true;
                    break;
                }
    }
    if (rects.size() > kMaxRects) {
        Rect all;
        for (const auto& r : rects) all = all.united(r);
        rects = {all};
    }
    return rects;
}

}  // namespace

Renderer::Renderer(const Stage& stage, int width, int height)
    : m_width(0), m_height(0), m_sx(1), m_sy(1), m_stageW(stage.stageWidth()),
      m_stageH(stage.stageHeight()) {
    resize(width, height);
}

void Renderer::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == m_width && height == m_height && m_surface) return;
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
    m_damage = stage.takeDamage();
    const Matrix device = Matrix::scaling(m_sx, m_sy);
    if (stage.renderState().subtreeDirty || stage.renderState().dirty)
        collectDamage(stage, device * stage.concatenatedMatrix().inverted() * Matrix{}, false);
    if (!m_caching) m_fullRepaint = true;
    std::vector<Rect> areas;
    if (m_fullRepaint) {
        areas = {{0, 0, m_stageW, m_stageH}};
        m_fullRepaint = false;
    } else {
        areas = simplify(std::move(m_damage));
    }
    m_damage.clear();
    std::vector<DeviceRect> out;
    if (areas.empty()) return out;

    // Damage in device pixels, rounded out so that edges are repainted whole.
    std::vector<Rect> clip;
    for (const auto& a : areas) {
        const Rect d = device.mapRect(a).intersected({0, 0, double(m_width), double(m_height)});
        if (d.isEmpty()) continue;
        const int x0 = int(std::floor(d.x)), y0 = int(std::floor(d.y));
        const int x1 = int(std::ceil(d.right())), y1 = int(std::ceil(d.bottom()));
        out.push_back({x0, y0, x1 - x0, y1 - y0});
        clip.push_back(device.inverted().mapRect({double(x0), double(y0), double(x1 - x0), double(y1 - y0)}));
    }
    if (out.empty()) return out;
    ContextPtr cr{cairo_create(m_surface.get())};
    for (const auto& r : out) cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
    cairo_clip(cr.get());
    paintAll(cr.get(), stage, m_caching ? &clip : nullptr);
    cairo_surface_flush(m_surface.get());
    return out;
}

void Renderer::collectDamage(DisplayObject& o, const Matrix& /*parentWorld*/, bool parentDirty) {
    RenderState& rs = o.renderState();
    const bool dirty = parentDirty || rs.dirty;
    if (dirty) {
        if (rs.painted) m_damage.push_back(rs.lastBounds);
        const Rect now = refreshBounds(o, o.concatenatedMatrix());
        m_damage.push_back(now);
        return;
    }
    if (!rs.subtreeDirty) return;
    rs.subtreeDirty = false;
    Rect bounds;
    if (o.visible() && !o.isMask()) {
        bounds = o.concatenatedMatrix().mapRect(o.contentBounds());
        if (auto* c = dynamic_cast<Container*>(&o))
            for (const auto& child : c->children()) {
                collectDamage(*child, {}, false);
                bounds = bounds.united(child->renderState().lastBounds);
            }
        if (const auto& m = o.mask()) bounds = bounds.intersected(m->getBounds(nullptr));
    }
    rs.lastBounds = bounds;
    rs.painted = true;
}

// Stage bounds of the subtree as it will be painted; clears its dirty marks on the way.
Rect Renderer::refreshBounds(DisplayObject& o, const Matrix& world) {
    RenderState& rs = o.renderState();
    rs.dirty = rs.subtreeDirty = false;
    rs.painted = true;
    Rect bounds;
    if (auto* c = dynamic_cast<Container*>(&o))
        for (const auto& child : c->childList()) {
            const Rect cb = refreshBounds(*child, world * child->localMatrix());
            if (o.visible() && !o.isMask()) bounds = bounds.united(cb);
        }
    if (!o.visible() || o.isMask()) {
        rs.lastBounds = {};
        return {};
    }
    bounds = bounds.united(world.mapRect(o.contentBounds()));
    if (const auto& m = o.mask()) bounds = bounds.intersected(m->getBounds(nullptr));
    if (const auto& g = o.glow()) {
        const double pad = g->blur * 2;
        bounds = {bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad};
    }
    rs.lastBounds = bounds;
    return bounds;
}

void Renderer::paintAll(cairo_t* cr, Stage& stage, const std::vector<Rect>* clip) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const Matrix device = Matrix::scaling(m_sx, m_sy);
    for (const auto& child : stage.childList())
        paintNode(cr, *child, device * child->localMatrix(), 1.0, clip);
}

void Renderer::paintNode(cairo_t* cr, DisplayObject& o, const Matrix& world, double alpha,
                         const std::vector<Rect>* clip) {
    if (!o.visible() || o.isMask()) return;
    const double a = alpha * o.alpha();
    if (a <= 0) return;
    if (clip && o.renderState().painted && !intersectsAny(o.renderState().lastBounds, clip)) return;

    const auto& mask = o.mask();
    const auto& glow = o.glow();
    const bool grouped = (mask && mask->stage()) || glow;
    const double inner = grouped ? 1.0 : a;
    if (grouped) cairo_push_group(cr);
    paintContent(cr, o, world, inner);
    if (auto* c = dynamic_cast<Container*>(&o))
        for (const auto& child : c->children())
            paintNode(cr, *child, world * child->localMatrix(), inner, clip);
    if (!grouped) return;

    cairo_pattern_t* group = cairo_pop_group(cr);
    cairo_identity_matrix(cr);
    if (glow && !(mask && mask->stage())) {
        paintGlow(cr, group, *glow, a);
    } else if (mask && mask->stage()) {
        cairo_push_group(cr);
        const Matrix device = Matrix::scaling(m_sx, m_sy);
        const Matrix maskWorld = device * mask->concatenatedMatrix();
        // The mask's own shape decides, whatever its visibility or opacity.
        paintContent(cr, *mask, maskWorld, 1.0);
        if (auto* mc = dynamic_cast<Container*>(mask.get()))
            for (const auto& child : mc->children())
                paintNode(cr, *child, maskWorld * child->localMatrix(), 1.0, nullptr);
        cairo_pattern_t* maskPattern = cairo_pop_group(cr);
        cairo_identity_matrix(cr);
        cairo_push_group(cr);
        cairo_set_source(cr, group);
        cairo_paint_with_alpha(cr, a);
        cairo_pattern_t* faded = cairo_pop_group(cr);
        cairo_set_source(cr, faded);
        cairo_mask(cr, maskPattern);
        cairo_pattern_destroy(faded);
        cairo_pattern_destroy(maskPattern);
    }
    cairo_pattern_destroy(group);
}

void Renderer::paintContent(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha) {
    if (!o.contentIdentity()) return;
    if (m_caching) {
        const double sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
        if (const Raster* r = m_cache.get(o, sx, sy)) {
            // Raster pixel (u, v) is local point ((u + originX) / scaleX, (v + originY) / scaleY).
            Matrix m = world * Matrix::scaling(1 / r->scaleX, 1 / r->scaleY) *
                       Matrix::translation(r->originX, r->originY);
            const bool axisAligned = m.b == 0 && m.c == 0 && std::abs(m.a - 1) < 1e-9 &&
                                     std::abs(m.d - 1) < 1e-9;
            if (axisAligned) {
                // Whole-pixel placement keeps the raster crisp and takes cairo's fast path.
                m.tx = std::round(m.tx);
                m.ty = std::round(m.ty);
            }
            setMatrix(cr, m);
            cairo_set_source_surface(cr, r->surface.get(), 0, 0);
            if (!axisAligned) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint_with_alpha(cr, alpha);
            cairo_identity_matrix(cr);
            return;
        }
    }
    setMatrix(cr, world);
    o.paintContent(cr, alpha);
    cairo_identity_matrix(cr);
}

SurfacePtr Renderer::renderToImage(Stage& stage, double scale) {
    const int w = int(std::lround(stage.stageWidth() * scale));
    const int h = int(std::lround(stage.stageHeight() * scale));
    Renderer r(stage, w, h);
    r.setCaching(false);
    SurfacePtr image{cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)};
    ContextPtr cr{cairo_create(image.get())};
    r.paintAll(cr.get(), stage, nullptr);
    cairo_surface_flush(image.get());
    return image;
}

bool Renderer::writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
