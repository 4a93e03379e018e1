#pragma once
// The short answers to a child's presses, synthesised beside the game's own sounds: soft, short
// and never louder than -3 dBFS, under the names of `FeedbackSound`.
#include "runtime/audio/SoundLibrary.h"
#include "webgame/common/FeedbackSound.h"

namespace sudrovan {

void registerFeedbackSounds(rt::SoundLibrary& library);

}  // namespace sudrovan
