/*
 * Encodes a cairo surface as PNG in memory, gathering the chunks cairo writes into one string.
 */
#include "runtime/render/PngBytes.h"

#include <cairo.h>

namespace rt {

std::optional<std::string> pngBytes(cairo_surface_t* surface) {
    std::string bytes;
    // Captures nothing, so that it converts to cairo's plain function pointer; the string comes in
    // through closure.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    // On failure bytes may hold part of a PNG, so it is dropped.
    if (cairo_surface_write_to_png_stream(surface, append, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}

}  // namespace rt
