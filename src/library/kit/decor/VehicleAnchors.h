#pragma once
// Where decoration sits on a vehicle, read from the parts of its drawing (in the vehicle's own
// space, origin at its centre): the roof topper stands on the siren, a sticker goes on the front
// door below the front-most window, and painted decals fill the band above the wheels (below the
// windows where the side leaves room), inside the silhouette.
#include "runtime/core/Geometry.h"
#include "runtime/display/Container.h"

namespace sudrovan {

struct VehicleAnchors {
    rt::Rect outline;   // the silhouette's bounds
    rt::Point roofTop;  // top middle of the siren: a topper's foot
    double sirenWidth = 0;
    rt::Point door;         // middle of the front door
    double doorSize = 0;    // room on the door, the smaller of its width and height
    double bandTop = 0;     // the decal band, below every side window ...
    double bandBottom = 0;  // ... and above both wheels
};

// The anchors of a vehicle built by buildVehicle (its parts "outline", "windows", "siren",
// "wheelBack", "wheelFront"); missing parts fall back on the silhouette.
VehicleAnchors vehicleAnchors(const rt::Container& vehicle);

}  // namespace sudrovan
