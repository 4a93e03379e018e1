#pragma once
// The last task of main frame 14: "VehicleTaskClip" with one frame per vehicle, each holding the
// task scene "mc" that suits the vehicle's service — the fire service puts out a house fire with
// its hose, the police mend their radio, the medical service loads its stretcher or bag.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineVehicleTask(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
