#pragma once
// What a driver outside the page may ask the running game, so that it can play it by real
// pointer input (the browser's own mouse and touch events): where a display path lies on the
// stage, whether a script condition holds, how many frames have run. The page's script answers
// these questions through Module._sudrovan_inspect; nothing here changes the game.
#include "runtime/platform/headless/HarnessTarget.h"

namespace rt::browser {

// The game answering from now on (none: every question gets an error). Not owned; it must
// outlive the page's questions, as the game itself does.
void inspectWith(HarnessTarget* target);

}  // namespace rt::browser
