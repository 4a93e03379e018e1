#pragma once
// The library symbols of the app shell: the loading screens "LoadingMc" and "LoadingMc2" (each
// with "loadbar" → "bar"), the loading clip "LaodingMC", and the two faces of the leave/resume
// overlay, "LeaveUiResume" and "LeaveUiLeave", drawn in the 1269 × 765 design space; the privacy
// window's art "McWin" and the privacy button "privacy_6".
#include "library/game/MainFrames.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// `art` must outlive the library: the symbols read their parts from it when instances are made.
void defineAppShellSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

// The main-clip contributor: puts the loading clip "TMC" on the
// frame after the towel step, where an advert break falls between washing and repairs. It fills
// no frame, so the frame's own scene still comes.
std::set<int> appShellFrames(MainFrameContext& context);

}  // namespace sudrovan
