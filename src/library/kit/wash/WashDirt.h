#pragma once
// "WashDirt": the mud and dust on each vehicle before the sponge step (frame N is vehicle N),
// cut to the vehicle's own outline and windows so that it lies on the paint and the glass only.
// The sponge's foam covers it; the shower step shows the vehicle clean.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineWashDirt(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
