#pragma once
// The mixer on the real audio device (SDL2_mixer). The application owns the one instance; when no
// device can be opened it logs one line and carries on as a HeadlessMixer, silent but timed.
#include <memory>

#include "runtime/audio/ChannelTable.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/Mixer.h"

namespace rt {

class SoundLibrary;

class SdlMixer final : public Mixer {
  public:
    // `library` must outlive the mixer. Opens the default device at 44100 Hz stereo int16.
    explicit SdlMixer(const SoundLibrary& library, int channels = kDefaultChannels);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // False when no device could be opened and the mixer runs silent.
    bool deviceOpen() const { return m_device != nullptr; }

    std::optional<ChannelId> play(const std::string& assetName, int loops) override;
    void stop(ChannelId id) override;
    void stopAll() override;
    bool isPlaying(ChannelId id) const override;
    void setVolume(ChannelId id, double volume) override;
    double volume(ChannelId id) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override;
    void setEndListener(EndListener listener) override;
    // Reports the channels the audio thread finished since the last call.
    void update(double nowMs) override;
    void pauseAll() override;
    void resumeAll() override;
    bool paused() const override;
    std::vector<ChannelInfo> playing() const override;

  private:
    struct Device;

    const SoundLibrary& m_library;
    ChannelTable m_table;
    std::unique_ptr<Device> m_device;           // null when silent
    std::unique_ptr<HeadlessMixer> m_fallback;  // set exactly when m_device is null
    EndListener m_listener;
    double m_master = 1.0;
    bool m_paused = false;
};

}  // namespace rt
