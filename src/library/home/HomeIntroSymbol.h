#pragma once
// The home screen "stepMC" of main frame 1 ("HomeIntro"): a three-second intro (vehicles drive
// in, the title "Sudrovan" pops up letter by letter, soap bubbles rise) whose last frame holds
// the play button "btnPlay" and the more-games button "btnMoreGame". The buttons exist only on
// that frame; the home step stops the clip there and wires them.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

inline constexpr int kHomeIntroFrames = 72;

// Defines "HomeIntro" with its bubble and button symbols. `art` must outlive the instances.
void defineHomeIntro(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
