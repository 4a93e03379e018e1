#pragma once
// Every symbol of the game: the root "GameMain" with its preloader and start frame, the main stage
// clip with its sixteen frames, and the symbols they place.
#include <vector>

#include "runtime/art/ArtBuilder.h"
#include "runtime/platform/FontWarmUp.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineGameSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

// The texts the preloader's first frame shows, in their styles: worth laying out ahead.
std::vector<rt::WarmText> preloaderTexts();

}  // namespace sudrovan
