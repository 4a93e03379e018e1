#pragma once
// One named sound as interleaved stereo int16 PCM at 44100 Hz, the device format the mixer opens.
// Made once by the sound library and shared, read-only, with every channel that plays it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class SoundAsset {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    SoundAsset(std::string name, std::vector<std::int16_t> interleavedStereo);

    const std::string& name() const { return m_name; }
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    // Sample frames (one left + one right sample each).
    std::size_t frameCount() const { return m_samples.size() / kChannels; }
    double lengthMs() const { return 1000.0 * static_cast<double>(frameCount()) / kSampleRate; }

  private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
};

}  // namespace rt
