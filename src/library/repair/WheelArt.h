#pragma once
// Vehicle N's own wheel drawing as the wheel change shows it: worn (dust, cracks, rust) before
// the change, shiny after, with or without its bolts, centred on the hub.
#include <memory>

#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Container.h"

namespace sudrovan {

enum class WheelLook { Worn, New };

struct WheelParts {
    bool bolts = true;  // the vehicle's own bolts, else their holes
};

std::shared_ptr<rt::Container> buildWheel(rt::ArtFiles& art, int petNo, WheelLook look,
                                          WheelParts parts = {});
// The radius of vehicle N's tyre in its drawing.
double tyreRadius(rt::ArtFiles& art, int petNo);

}  // namespace sudrovan
