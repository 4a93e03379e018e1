#pragma once
// Replays vector drawing data into cairo: painting, true shape hit tests and bounds.
#include <cairo.h>

#include "runtime/display/Graphics.h"

namespace rt {

// Paints every item in order into `cr` under its current transform; `alpha` multiplies all paints.
void paintGraphics(cairo_t* cr, const GraphicsData& data, double alpha = 1.0);

// True when (x, y), in the data's local space, is covered by a fill or a stroke of any item
// (the way the fill covers the point: the item's fill rule decides).
bool graphicsHitTest(const GraphicsData& data, double x, double y);

// Local bounds of everything painted, strokes included; empty data gives an empty rect.
Rect graphicsBounds(const GraphicsData& data);

}  // namespace rt
