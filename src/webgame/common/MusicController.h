#pragma once
// The game's one way to play sounds by name: keeps the channels it started by key, the music
// on/off switch and the chosen volume, over the mixer of the run's stage. One instance per run.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/SoundAsset.h"
#include "webgame/utils/RunStage.h"
#include "webgame/utils/Singleton.h"

namespace sudrovan {

class MusicController : public Singleton<MusicController>, public RunStage<MusicController> {
  public:
    bool isRunning() const { return m_isRunning; }
    // The music switch: starts "BgMusic" the first time, then only silences or restores.
    void isRunning(bool on);
    void setBgSoundVolume(double volume);
    // The output volume of everything (the mixer's master), 0 to mute the game.
    void setMasterVolume(double volume);

    // `loop` 1 plays once; -1 repeats without end.
    void playSound(const std::string& name, int loop = -1);
    // As playSound, and the global output volume goes back to 1. `volume` is not used.
    void play(const std::string& name, int loop = -1, double volume = -1);
    // Tracked under `key` (under `name` when `key` is empty); failures are not logged.
    void playKeySound(const std::string& name, const std::string& key, int loop = -1);

    void stop(const std::string& name);
    void stopSound(const std::string& name) { stop(name); }
    // -1 when nothing is tracked under `name`.
    double getSoundVolume(const std::string& name) const;
    void setSoundVolume(const std::string& name, double volume);
    bool isActive(const std::string& name) const;
    std::optional<rt::ChannelId> getActiveChannel(const std::string& name) const;
    void stopAllSound();
    // Forgets the entry; its sound plays on.
    void stopKeySound(const std::string& key);
    // The keys of every tracked channel, in key order (diagnostics, the harness dump).
    std::vector<std::string> trackedNames() const;

    bool bgIsRunning = true;

  private:
    friend class Singleton<MusicController>;
    MusicController();
    struct Tracked {
        rt::ChannelId channel;
        bool watched = false;
    };
    static rt::Mixer* mixer();
    static const rt::SoundLibrary* soundLibrary();
    bool start(const std::string& name, const std::string& key, int loop, bool raiseMaster);
    void listenForEnds(rt::Mixer& mixer);
    void onChannelEnd(rt::ChannelId id);
    void applyVolumeToAll();
    double channelVolume() const { return m_isRunning ? m_volumeSize : 0.0; }

    bool m_isRunning = true;
    bool m_hasBgSound = false;
    double m_volumeSize = 1;
    std::map<std::string, Tracked> m_soundDic;
    const rt::Mixer* m_listenedMixer = nullptr;
};

}  // namespace sudrovan
