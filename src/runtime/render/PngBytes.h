#pragma once
// A drawn image as the bytes of a PNG file, for writers that save it whole (temporary file, then
// rename) rather than let cairo write into a path piece by piece.
#include <optional>
#include <string>

#include "runtime/render/CairoHandles.h"

namespace rt {

// None when cairo cannot encode the surface.
std::optional<std::string> pngBytes(cairo_surface_t* surface);

}  // namespace rt
