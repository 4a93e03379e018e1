#pragma once
// The pointer paths and frame counts behind `wait Nms`, `drag` and `sweep`.
// Pure functions, so the exact geometry can be checked without a game.
#include <optional>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt::script {

constexpr double kSweepSpacing = 20;  // px between rows, and between stops along a row

// Whole frames covering `milliseconds` of game time (rounded up; exact multiples stay exact).
long framesFor(double milliseconds, double frameMilliseconds);

// The pointer position after each of `frames` steps from `from` to `to`; the last is exactly `to`.
std::vector<Point> dragSteps(Point from, Point to, long frames);

// One zig-zag pass over `area`: rows 20 px apart from 10 px below the top edge, stops 20 px apart
// from 10 px inside the left edge; even rows go right, odd rows go left. A side shorter than
// 10 px gets a single row (or column) through its middle.
std::vector<Point> sweepPass(const Rect& area);
// How many stops sweepPass(area) makes, without making them; none for bounds that are not finite.
std::optional<double> sweepStops(const Rect& area);

}  // namespace rt::script
