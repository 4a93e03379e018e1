#pragma once
// Whether an item's outline stays clear of a device area, for the painting to know that only its
// fill can show there.
#include "runtime/core/Geometry.h"
#include "runtime/display/Graphics.h"

namespace rt::render {

// Every segment of a path made of straight lines, widened by the most its line and joins can
// reach, misses `area`. True for an item without an outline; false for curves (not bounded).
bool outlineMisses(const PathItem& item, const Matrix& world, const Rect& area);

}  // namespace rt::render
