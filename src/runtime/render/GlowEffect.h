#pragma once
// The outer glow filter: a blurred, coloured halo of a layer's silhouette, drawn under the layer.
#include <cairo.h>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Device pixels the halo reaches beyond the silhouette.
int glowReach(const GlowFilter& glow);

// Paints the halo of `layer` (an ARGB image whose pixel (0,0) lands on device (x, y)), then the
// layer itself, both at `alpha`, into `cr` within its clip. The layer must hold the whole
// silhouette with `glowReach` pixels to spare, so the halo never depends on what is repainted.
void paintGlow(cairo_t* cr, cairo_surface_t* layer, int x, int y, const GlowFilter& glow,
               double alpha);

// Box blur of an A8 surface, three passes (close to a gaussian); exposed for tests.
void blurAlpha(cairo_surface_t* a8, int radius);

}  // namespace rt
