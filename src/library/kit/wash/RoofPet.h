#pragma once
// The roof picture "RoofPet" of the roof wipe step: frame N shows vehicle N from above, dirty,
// with "topCar" (the clean roof) over it, the box layer "box" of `OverBox` checkpoints on a grid
// over the roof (origin at each hole's centre) and the wiping mitt "hands" resting on the start
// button.
#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Geometry.h"
#include "runtime/display/Graphics.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// The roof of vehicle `petNo` as the picture draws it, centred on the origin.
rt::Rect roofArea(int petNo);
void drawRoof(rt::Graphics& g, int petNo);
void drawDirt(rt::Graphics& g, int petNo);

void defineRoofPet(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
