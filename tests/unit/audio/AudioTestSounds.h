#pragma once
// Sounds of exact lengths for mixer tests.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/audio/SoundAsset.h"
#include "runtime/audio/SoundLibrary.h"

namespace rt::testing {

// A quiet square wave of `ms` milliseconds (whole frames), stereo.
inline std::vector<std::int16_t> testSamples(int ms) {
    const std::size_t frames = static_cast<std::size_t>(SoundAsset::kSampleRate) * ms / 1000;
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = (i / 200) % 2 ? 1000 : -1000;
    return pcm;
}

inline void addTestSound(SoundLibrary& library, const std::string& name, int ms) {
    library.add(name, testSamples(ms));
}

}  // namespace rt::testing
