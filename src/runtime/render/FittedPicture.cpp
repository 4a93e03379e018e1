#include "runtime/render/FittedPicture.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

SurfacePtr renderFitted(Stage& stage, const StageFit& fit, int deviceWidth, int deviceHeight) {
    const int w = std::max(1, deviceWidth), h = std::max(1, deviceHeight);
    // Drawn at the uniform scale (the exact fit's two scales are drawn at the larger and
    // stretched, as a screenshot only).
    SurfacePtr picture = Renderer::renderToImage(stage, std::max(fit.scaleX, fit.scaleY));
    SurfacePtr out{cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)};
    ContextPtr cr{cairo_create(out.get())};
    const double pw = cairo_image_surface_get_width(picture.get());
    const double ph = cairo_image_surface_get_height(picture.get());
    const double sx = fit.width / pw, sy = fit.height / ph;
    // The bands: a strip just inside each edge of the picture drawn on outwards (the sky goes on
    // up, the floor down, the walls aside).
    const double in = bandStripInset(fit) / std::min(sx, sy);
    const double right = w - fit.offsetX - fit.width, bottom = h - fit.offsetY - fit.height;
    struct Band {
        double size;                         // of the band, in device pixels
        double x, y, width, height;          // the strip, in picture pixels
        double toX, toY, toWidth, toHeight;  // the band, in device pixels
    };
    const Band bands[] = {
        {fit.offsetY, 0, in, pw, 1, fit.offsetX, 0, double(fit.width), fit.offsetY},
        {bottom, 0, ph - 1 - in, pw, 1, fit.offsetX, fit.offsetY + fit.height, double(fit.width),
         bottom},
        {fit.offsetX, in, 0, 1, ph, 0, fit.offsetY, fit.offsetX, double(fit.height)},
        {right, pw - 1 - in, 0, 1, ph, fit.offsetX + fit.width, fit.offsetY, right,
         double(fit.height)},
    };
    for (const Band& b : bands) {
        if (b.size <= 0)
            continue;
        SurfacePtr strip{cairo_surface_create_for_rectangle(picture.get(), std::floor(b.x),
                                                            std::floor(b.y), b.width, b.height)};
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), b.toX, b.toY, b.toWidth, b.toHeight);
        cairo_clip(cr.get());
        cairo_translate(cr.get(), b.toX, b.toY);
        cairo_scale(cr.get(), b.toWidth / b.width, b.toHeight / b.height);
        cairo_set_source_surface(cr.get(), strip.get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    cairo_translate(cr.get(), fit.offsetX, fit.offsetY);
    cairo_scale(cr.get(), sx, sy);
    cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr.get(), 0, 0, pw, ph);
    cairo_fill(cr.get());
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace rt
