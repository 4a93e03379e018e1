#pragma once
// One named sound as int16 PCM at 44100 Hz, the rate the mixer opens the device at, played as
// stereo. Made once by the sound library and shared, read-only, with every channel that plays it.
// A sound whose two sides are the same throughout (most effects) keeps one side only: half the
// memory, and the device gets both sides from it while it plays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class SoundAsset {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;  // as played

    // `interleavedStereo` holds whole frames (one left + one right sample each).
    SoundAsset(std::string name, std::vector<std::int16_t> interleavedStereo);

    const std::string& name() const { return m_name; }
    // 1 when both sides are the same and only one is kept, else 2.
    int keptChannels() const { return m_kept; }
    // The samples as kept: one side, or both interleaved (see keptChannels()).
    const std::vector<std::int16_t>& kept() const { return m_samples; }
    // The samples as played, both sides interleaved (a copy when one side is kept).
    std::vector<std::int16_t> interleavedStereo() const;
    // Sample frames (one left + one right sample each, as played).
    std::size_t frameCount() const { return m_samples.size() / static_cast<std::size_t>(m_kept); }
    double lengthMs() const { return 1000.0 * static_cast<double>(frameCount()) / kSampleRate; }

  private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_kept = kChannels;
};

}  // namespace rt
