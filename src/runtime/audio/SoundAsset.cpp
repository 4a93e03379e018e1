/*
 * Checks once, at construction, whether left and right match in every frame, and stores a single
 * side if so. Playback gets the pair back by doubling each stored sample.
 */
#include "runtime/audio/SoundAsset.h"

#include <utility>

namespace rt {
namespace {

bool bothSidesEqual(const std::vector<std::int16_t>& interleaved) {
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2)
        if (interleaved[i] != interleaved[i + 1])
            return false;
    return true;
}

}  // namespace

SoundAsset::SoundAsset(std::string name, std::vector<std::int16_t> interleavedStereo)
    : m_name(std::move(name)) {
    // An empty sound would pass the comparison, so it is tested first and stays in the two-channel
    // form.
    if (interleavedStereo.empty() || !bothSidesEqual(interleavedStereo)) {
        m_samples = std::move(interleavedStereo);
        return;
    }
    // {5, 5, 7, 7} is kept as {5, 7}; frameCount() gives 2 either way.
    m_kept = 1;
    m_samples.resize(interleavedStereo.size() / 2);
    for (std::size_t i = 0; i < m_samples.size(); ++i)
        m_samples[i] = interleavedStereo[2 * i];
}

std::vector<std::int16_t> SoundAsset::interleavedStereo() const {
    if (m_kept == kChannels)
        return m_samples;
    std::vector<std::int16_t> both(m_samples.size() * 2);
    for (std::size_t i = 0; i < m_samples.size(); ++i)
        both[2 * i] = both[2 * i + 1] = m_samples[i];
    return both;
}

}  // namespace rt
