/*
 * Makes a glow from a drawn layer: its alpha is copied into an A8 image, blurred, strengthened and
 * used as a mask for the glow colour, and the layer is painted on top. The blur works in place on
 * the image's bytes, rows then columns. The painted halo and the reported reach derive from the
 * same blur radius, so they must change together.
 */
#include "runtime/render/GlowEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/render/CairoHandles.h"

namespace rt {

namespace {

// Running-sum average, with the end values repeated past both edges. tmp keeps the line as it was,
// because data is overwritten while old values must still leave the sum. With radius 1, 0 0 90 0 0
// becomes 0 30 30 30 0. count must be at least 1.
void blurLine(uint8_t* data, int count, int step, int radius, std::vector<int>& tmp) {
    tmp.resize(count);
    for (int i = 0; i < count; ++i)
        tmp[i] = data[i * step];
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += tmp[std::clamp(i, 0, count - 1)];
    for (int i = 0; i < count; ++i) {
        data[i * step] = uint8_t(sum / window);
        sum += tmp[std::min(i + radius + 1, count - 1)] - tmp[std::max(i - radius, 0)];
    }
}

}  // namespace

void blurAlpha(cairo_surface_t* a8, int radius) {
    if (radius <= 0)
        return;
    cairo_surface_flush(a8);
    uint8_t* data = cairo_image_surface_get_data(a8);
    const int w = cairo_image_surface_get_width(a8), h = cairo_image_surface_get_height(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    std::vector<int> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(data + y * stride, w, 1, radius, tmp);
        for (int x = 0; x < w; ++x)
            blurLine(data + x, h, stride, radius, tmp);
    }
    cairo_surface_mark_dirty(a8);
}

namespace {
int blurRadius(const GlowFilter& glow) {
    return std::max(1, int(std::lround(glow.blur / 3)));
}
}  // namespace

// Each of the three passes spreads the edge by one radius, and one pixel is added: a blur of 6
// gives radius 2 and reach 7.
int glowReach(const GlowFilter& glow) {
    return 3 * blurRadius(glow) + 1;
}

void paintGlow(cairo_t* cr, cairo_surface_t* layer, int x, int y, const GlowFilter& glow,
               double alpha) {
    const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
    if (w > 0 && h > 0 && glow.alpha > 0) {
        SurfacePtr silhouette{cairo_image_surface_create(CAIRO_FORMAT_A8, w, h)};
        {
            ContextPtr sc{cairo_create(silhouette.get())};
            cairo_set_source_surface(sc.get(), layer, 0, 0);
            cairo_paint(sc.get());
        }
        blurAlpha(silhouette.get(), blurRadius(glow));
        // Strength pushes the halo towards opaque near the edge.
        uint8_t* d = cairo_image_surface_get_data(silhouette.get());
        const int stride = cairo_image_surface_get_stride(silhouette.get());
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                uint8_t& p = d[row * stride + col];
                p = uint8_t(std::min(255.0, p * glow.strength));
            }
        cairo_surface_mark_dirty(silhouette.get());
        cairo_set_source_rgba(cr, ((glow.color >> 16) & 255) / 255.0,
                              ((glow.color >> 8) & 255) / 255.0, (glow.color & 255) / 255.0,
                              glow.alpha * alpha);
        cairo_mask_surface(cr, silhouette.get(), x, y);
    }
    cairo_set_source_surface(cr, layer, x, y);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace rt
