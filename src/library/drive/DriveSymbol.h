#pragma once
// The scene of main frame 12 ("Drive", a DriveClip): 145 frames of the chosen vehicle driving
// through a sunny town. Clouds, hills, houses, the pavement and the bushes in front slide past
// at their own speeds, and all of them slow to a stop by a signpost to the three places. The
// vehicle is "mc" (one frame per vehicle, its lowest child the vehicle's own animation); its
// wheels roll over the road marks "road".
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// How far the road has gone under the vehicle by `frame` (1..145), in stage pixels: a steady
// speed, easing to a stop over the last second.
double driveDistance(int frame);

// Defines "Drive" and its vehicle clip "DriveVehicle". `art` must outlive the instances.
void defineDrive(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
