#include "runtime/render/Renderer.h"

// A frame's repaint in order: its damage (RenderDamage.cpp), the rasters it will need
// (RasterPreparation.cpp), then the painting (RenderPainting.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/display/Stage.h"
#include "runtime/render/Coverage.h"
#include "runtime/render/RenderGeometry.h"
#include "runtime/render/RenderState.h"

namespace rt {

using namespace render;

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
    m_foreign = nullptr;
    m_cache.clear();
    m_fullRepaint = true;
}

void Renderer::drawInto(unsigned char* pixels, int stride, bool keepPicture) {
    if (pixels == m_foreign)
        return;
    SurfacePtr target{pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24,
                                                                   m_width, m_height, stride)
                             : cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height)};
    if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS)
        return;
    if (keepPicture && m_surface) {
        ContextPtr cr{cairo_create(target.get())};
        cairo_set_source_surface(cr.get(), m_surface.get(), 0, 0);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
        cairo_surface_flush(target.get());
    } else {
        m_fullRepaint = true;
    }
    m_surface = std::move(target);
    m_foreign = pixels;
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
    // What changed below a kept underlay is to be painted into it too (its cover's own changes
    // only on the target).
    if (m_underlay.cover)
        m_underlay.pending.insert(m_underlay.pending.end(), m_damage.begin(), m_damage.end());
    m_damage.insert(m_damage.end(), m_coverDamage.begin(), m_coverDamage.end());
    m_coverDamage.clear();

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
    cairo_surface_t* under = nullptr;
    if (m_caching) {
        // A large repaint (a step change) may lie wholly under an opaque cover: what that hides
        // is neither drawn nor painted in this frame, but ahead of the frames that show it. A
        // cover fading (the white-out) shows the picture of what it hid, kept up to date.
        int64_t area = 0;
        for (const auto& r : out)
            area += int64_t(r.width) * r.height;
        if (area * 2 >= int64_t(m_width) * m_height) {
            m_cover = Cover::find(stage, Matrix::scaling(m_sx, m_sy), m_width, m_height,
                                  kCoverSearch, true);
            keepUnderlay(m_cover);
            if (m_cover.translucent()) {
                paintUnderlay(stage, m_cover);
                under = m_underlay.picture.get();
            }
        }
        prepareRasters(stage, full ? nullptr : &coverage);
    }
    paintAll(cr.get(), stage, full ? nullptr : &coverage, out, under);
    cairo_surface_flush(m_surface.get());
    m_hiddenBelow = m_hiddenBelow || (m_cover.found() && !m_cover.translucent());
    m_cover = {};
    return out;
}

SurfacePtr Renderer::renderToImage(Stage& stage, double scale) {
    const int w = std::max(1, int(std::lround(stage.stageWidth() * scale)));
    const int h = std::max(1, int(std::lround(stage.stageHeight() * scale)));
    Renderer r(stage, w, h);
    r.setCaching(false);
    {
        ContextPtr cr{cairo_create(r.m_surface.get())};
        r.paintAll(cr.get(), stage, nullptr, {});
    }
    cairo_surface_flush(r.m_surface.get());
    return std::move(r.m_surface);
}

bool Renderer::writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
