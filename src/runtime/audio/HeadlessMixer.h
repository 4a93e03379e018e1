#pragma once
// A mixer without a device: it keeps each channel's position in game time, so a sound ends at
// exactly its length times its plays. Used headless, in tests, and by SdlMixer when no device
// opens.
#include "runtime/audio/ChannelTable.h"
#include "runtime/audio/Mixer.h"

namespace rt {

class SoundLibrary;

class HeadlessMixer final : public Mixer {
  public:
    // `library` must outlive the mixer.
    explicit HeadlessMixer(const SoundLibrary& library, int channels = kDefaultChannels);

    std::optional<ChannelId> play(const std::string& assetName, int loops) override;
    void stop(ChannelId id) override;
    void stopAll() override;
    bool isPlaying(ChannelId id) const override;
    void setVolume(ChannelId id, double volume) override;
    double volume(ChannelId id) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return m_master; }
    void setEndListener(EndListener listener) override { m_listener = std::move(listener); }
    // Moves every unpaused channel on by the game time since the last call (the clock starts at
    // 0) and reports the channels that ran out, earliest end first.
    void update(double nowMs) override;
    void pauseAll() override { m_paused = true; }
    void resumeAll() override { m_paused = false; }
    bool paused() const override { return m_paused; }
    std::vector<ChannelInfo> playing() const override { return m_table.playing(); }

    double nowMs() const { return m_nowMs; }

  private:
    const SoundLibrary& m_library;
    ChannelTable m_table;
    EndListener m_listener;
    double m_master = 1.0;
    double m_nowMs = 0;
    bool m_paused = false;
};

}  // namespace rt
