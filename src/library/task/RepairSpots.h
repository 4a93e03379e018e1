#pragma once
// Where the big repair puts its rust patch and its fuel filler on vehicle N: on the paint, off the
// windows, the wheels and the vehicle's emblems (badges, crosses, check band, lockers, handles,
// lamps), as near as the body allows to where such parts usually sit. In the vehicle's own
// picture (origin at its centre, scale 1).
#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Geometry.h"

namespace sudrovan {

struct RepairSpots {
    rt::Point patch;
    rt::Point filler;
};

// `patch` is the patch's size, `filler` the filler's, both in the picture's units.
RepairSpots repairSpots(rt::ArtFiles& art, int petNo, rt::Point patch, rt::Point filler);

}  // namespace sudrovan
