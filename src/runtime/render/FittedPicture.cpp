#include "runtime/render/FittedPicture.h"

#include <algorithm>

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
    cairo_translate(cr.get(), fit.offsetX, fit.offsetY);
    cairo_scale(cr.get(), fit.width / pw, fit.height / ph);
    cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
    // PAD repeats the edge pixels outwards: the sky above, the floor below, the walls aside.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace rt
