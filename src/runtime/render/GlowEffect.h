#pragma once
// The outer glow filter: a blurred, coloured halo of a group's silhouette, drawn under the group.
#include <cairo.h>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Paints glow then `group` (a pattern in device space) at `alpha` into `cr`, within its clip.
void paintGlow(cairo_t* cr, cairo_pattern_t* group, const GlowFilter& glow, double alpha);

// Box blur of an A8 surface, three passes (close to a gaussian); exposed for tests.
void blurAlpha(cairo_surface_t* a8, int radius);

}  // namespace rt
