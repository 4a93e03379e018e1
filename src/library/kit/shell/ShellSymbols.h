#pragma once
// The library symbols of the shared game shell: the effect clips ("goldEffect", "UnLock"), the
// volume slider ("VolumeSlider", bound to Slider), the music button ("MusicButton") and the badge
// buttons "BtnNext", "BtnSkip", "BtnMore", "BtnPlay" (art centred on the registration point).
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// `art` must outlive the library: the symbols read their parts from it when instances are made.
void defineShellSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
