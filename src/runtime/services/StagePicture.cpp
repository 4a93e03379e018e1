/*
 * Draws the stage into a bitmap and encodes it, giving nullopt if either step fails.
 */
#include "runtime/services/StagePicture.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/JpegEncoder.h"

namespace rt {

std::optional<StagePicture> takeStagePicture(Stage& stage, int quality) {
    // The bitmap lives only for this call: it is released as soon as it is encoded.
    SurfacePtr image = Renderer::renderToImage(stage, 1.0);
    // The status is tested as well as the pointer, because cairo can hand back an error surface
    // instead of null.
    if (!image || cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        trace("StagePicture: the stage could not be drawn");
        return std::nullopt;
    }
    ArgbImage pixels;
    // Borrowed from the surface, so image must stay alive until encodeJpeg() has returned.
    pixels.data = cairo_image_surface_get_data(image.get());
    pixels.width = cairo_image_surface_get_width(image.get());
    pixels.height = cairo_image_surface_get_height(image.get());
    pixels.stride = cairo_image_surface_get_stride(image.get());
    auto bytes = encodeJpeg(pixels, quality);
    if (!bytes)
        return std::nullopt;
    return StagePicture{std::move(*bytes), pixels.width, pixels.height};
}

}  // namespace rt
