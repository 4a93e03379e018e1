#pragma once
// The washing content of the library: the props ("Sponge", "Shower", "Towel"), the marks
// ("Bubble", "Waterstain", "Drip", "OverBox"), the start button "StartButton" with its hint
// "Tip", the "ProgressBar", the gold score "GoldScore", and the wash pictures "WashPet" and
// "RoofPet" (frame N for vehicle N). `art` must outlive the library's instances.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineWashSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
