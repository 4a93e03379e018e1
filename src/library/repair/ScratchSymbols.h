#pragma once
// The scratch repair's symbols: "ScratchMarkClip" (untreated, treated with its rub zone "hit",
// repaired) and "ScratchRepairClip" (frame N: vehicle N with three scratches on its paint, their
// hints, the filler tube "toolb" and the polishing pad "toola" with theirs).
#include <array>

#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Geometry.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Where the three scratches of vehicle `petNo` lie, in the vehicle's own coordinates: on its
// paint, clear of windows and wheels.
std::array<rt::Point, 3> scratchSpots(rt::ArtFiles& art, int petNo);

void defineScratchSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
