// The SVG loader, the display builder and the art painter on arbitrary bytes.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/art/ArtBuilder.h"
#include "runtime/art/ArtPainter.h"
#include "runtime/art/SvgLoader.h"
#include "runtime/core/Trace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto doc = rt::loadSvgString(text, "fuzz");
    rt::clearTraceLog();
    if (!doc)
        return 0;
    auto display = rt::buildDisplay(doc->root);
    (void)display->getBounds(nullptr);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surface);
    // At a scale of 0.05 the 64-pixel surface spans 1280 drawing units each way, so large art
    // still lands on a small, cheap picture.
    cairo_scale(cr, 0.05, 0.05);
    // Paints straight from the loaded document, a separate path from the display tree built above.
    rt::paintArtNode(cr, doc->root);
    // Both are released for each input, or a long run would pile up surfaces.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
