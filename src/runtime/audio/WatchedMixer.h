#pragma once
// A mixer that tells a watcher of every sound it starts and passes everything on to the mixer it
// wraps (the device's or the headless one). The feedback log listens here.
#include <functional>
#include <memory>

#include "runtime/audio/Mixer.h"

namespace rt {

class WatchedMixer final : public Mixer {
  public:
    using StartWatcher = std::function<void(const std::string& assetName)>;
    WatchedMixer(std::unique_ptr<Mixer> inner, StartWatcher watcher)
        : m_inner(std::move(inner)), m_watcher(std::move(watcher)) {}

    // Only a sound that got a channel is reported: one that did not was never heard.
    std::optional<ChannelId> play(const std::string& assetName, int loops) override {
        auto id = m_inner->play(assetName, loops);
        if (id && m_watcher)
            m_watcher(assetName);
        return id;
    }
    void stop(ChannelId id) override { m_inner->stop(id); }
    void stopAll() override { m_inner->stopAll(); }
    bool isPlaying(ChannelId id) const override { return m_inner->isPlaying(id); }
    void setVolume(ChannelId id, double volume) override { m_inner->setVolume(id, volume); }
    double volume(ChannelId id) const override { return m_inner->volume(id); }
    void setMasterVolume(double volume) override { m_inner->setMasterVolume(volume); }
    double masterVolume() const override { return m_inner->masterVolume(); }
    void setEndListener(EndListener listener) override {
        m_inner->setEndListener(std::move(listener));
    }
    void update(double nowMs) override { m_inner->update(nowMs); }
    void pauseAll() override { m_inner->pauseAll(); }
    void resumeAll() override { m_inner->resumeAll(); }
    bool paused() const override { return m_inner->paused(); }
    std::vector<ChannelInfo> playing() const override { return m_inner->playing(); }

  private:
    std::unique_ptr<Mixer> m_inner;
    StartWatcher m_watcher;
};

}  // namespace rt
