#pragma once
// A mixer that tells a watcher of every sound it starts, or that becomes audible again after its
// volume was 0 (a loop that runs silent until a press turns it up), and passes everything on
// to the mixer it wraps (the device's or the headless one). The feedback log listens here.
#include <algorithm>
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
    void setVolume(ChannelId id, double volume) override {
        m_inner->setVolume(id, volume);
        const auto silent = std::find(m_silent.begin(), m_silent.end(), id);
        if (volume <= 0) {
            if (silent == m_silent.end() && m_inner->isPlaying(id))
                m_silent.push_back(id);
            return;
        }
        if (silent == m_silent.end())
            return;
        m_silent.erase(silent);
        if (!m_watcher)
            return;
        for (const auto& c : m_inner->playing())
            if (c.id == id)
                m_watcher(c.asset);
    }
    double volume(ChannelId id) const override { return m_inner->volume(id); }
    void setMasterVolume(double volume) override { m_inner->setMasterVolume(volume); }
    double masterVolume() const override { return m_inner->masterVolume(); }
    void setEndListener(EndListener listener) override {
        m_inner->setEndListener(std::move(listener));
    }
    void update(double nowMs) override {
        m_inner->update(nowMs);
        std::erase_if(m_silent, [this](ChannelId id) { return !m_inner->isPlaying(id); });
    }
    void pauseAll() override { m_inner->pauseAll(); }
    void resumeAll() override { m_inner->resumeAll(); }
    bool paused() const override { return m_inner->paused(); }
    std::vector<ChannelInfo> playing() const override { return m_inner->playing(); }

  private:
    std::unique_ptr<Mixer> m_inner;
    StartWatcher m_watcher;
    std::vector<ChannelId> m_silent;  // playing at volume 0
};

}  // namespace rt
