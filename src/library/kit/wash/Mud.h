#pragma once
// The mud of a dirty vehicle, one look for the roof and the body: a dull film and splashes that
// come out the same for the same seed.
#include <cstdint>

#include "runtime/core/Geometry.h"
#include "runtime/display/Graphics.h"

namespace sudrovan {

struct MudLook {
    uint32_t filmColour = 0x8C7B5E;
    double filmAlpha = 0.38;
    double filmCorner = 70;
    int splashes = 16;
    double smallest = 20, spread = 26;  // splash radius: smallest + up to spread
};

void drawMud(rt::Graphics& g, const rt::Rect& area, uint32_t seed, const MudLook& look = {});

}  // namespace sudrovan
