#pragma once
// Every sound of the game, synthesised once at start-up into the application's sound library
// under the names the game plays them by.
#include "runtime/audio/SoundLibrary.h"

namespace sudrovan {

void registerGameSounds(rt::SoundLibrary& library);

}  // namespace sudrovan
