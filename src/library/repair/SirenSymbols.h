#pragma once
// The siren repair's symbols: "SirenDragScene1".."SirenDragScene8" (vehicle N's siren taken
// apart and mended over the scene's 69 frames) and the host "SirenRepairClip" (frame N holds
// scene N as "mc" in front of the workshop). Reads the vehicles' own siren drawings.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineSirenSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
