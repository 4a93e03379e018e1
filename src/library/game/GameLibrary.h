#pragma once
// Every symbol of the game: the root "GameMain" with its preloader and start frame, the main stage
// clip with its sixteen frames, and the symbols they place.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineGameSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
