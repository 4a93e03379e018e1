#pragma once
// The vehicle screen "stepMC" of main frame 2 ("VehicleChooser", a VehicleChooserClip): a garage
// with the big preview "Show" on a turntable, the strip "conter" of eight round badges "a1".."a8"
// (four to a page, pages at x -14 and -838, seen through the mask "stripMask") with the ring
// "ring" round the chosen one, and the page buttons "btnUp" (back) and "btnDown" (on).
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Where the strip's items sit inside "conter": item i (0-based) at x kStripFirstItemX + i *
// kStripItemStep, all at y 0.
inline constexpr double kStripFirstItemX = 345;
inline constexpr double kStripItemStep = 206;

// Defines "VehicleChooser" and its preview "VehiclePreview". `art` must outlive the instances.
void defineVehicleScreen(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
