/*
 * Moves the name and samples into the asset without checking the samples.
 */
#include "runtime/audio/SoundAsset.h"

#include <utility>

namespace rt {

SoundAsset::SoundAsset(std::string name, std::vector<std::int16_t> interleavedStereo)
    : m_name(std::move(name)), m_samples(std::move(interleavedStereo)) {}

}  // namespace rt
