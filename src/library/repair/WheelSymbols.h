#pragma once
// The wheel change's symbols: the bolt animations "BoltOff" and "BoltOn", and per vehicle N the
// wheel "VehicleWheelN" (frame 1 worn, frame 2 new), the tyre "TyreOffClipN", the work clip
// "WheelWorkClipN" (a close-up of one wheel) and the scene "WheelChangeClip" (frame N: vehicle
// N with its two wheels, the start button and the work clip "mc").
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineWheelSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
