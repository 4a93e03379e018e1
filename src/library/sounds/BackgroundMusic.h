#pragma once
// The background music loop: a cheerful marimba tune over bass in C major, 8 bars at 120 beats a
// minute (16 s), whose ringing notes wrap onto its start so that it loops without a seam.
#include "runtime/audio/Synth.h"

namespace sudrovan {

rt::synth::Stereo renderBackgroundMusic();

}  // namespace sudrovan
