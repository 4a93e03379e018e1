#pragma once
// Paints an art tree straight into cairo (tests, thumbnails); the display tree has its own
// renderer.
#include <cairo.h>

#include "runtime/art/ArtNode.h"

namespace rt {

// Draws `node` and its children under the context's current transform.
void paintArtNode(cairo_t* cr, const ArtNode& node);

}  // namespace rt
