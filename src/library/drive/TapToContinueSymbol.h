#pragma once
// The scene of main frame 10 ("TapToContinue", a TapToContinueClip): frame N shows vehicle N,
// lights flashing, in the open garage door, with the big start key "aaa" and a pointing hand.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Defines "TapToContinue" and its key button "StartKey". `art` must outlive the instances.
void defineTapToContinue(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
