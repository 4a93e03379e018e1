#pragma once
// The stage as a device of another shape shows it: drawn at the fit's size and placed at its
// offset, the bands around it filled by drawing a strip just inside the stage's edges on outwards.
#include "runtime/display/StageFit.h"
#include "runtime/render/CairoHandles.h"

namespace rt {

class Stage;

SurfacePtr renderFitted(Stage& stage, const StageFit& fit, int deviceWidth, int deviceHeight);

}  // namespace rt
