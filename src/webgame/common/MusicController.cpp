/*
 * Starts sounds by name on the stage's mixer and remembers, per key, the channel each one got. The
 * play calls meet in start, which fills the map; the stop calls and the mixer's end listener take
 * entries out again. The music switch and the chosen volume combine into one channel volume, which
 * is written to the tracked channels whenever either changes. Stage, mixer and library are looked
 * up on each use, so a call made without them plays nothing.
 */
#include "webgame/common/MusicController.h"

#include <climits>
#include <utility>

#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"

namespace sudrovan {

namespace {
constexpr const char* BG_MUSIC = "BgMusic";

}  // namespace

// Asked once, here: an instance made while there is no sound library keeps false, and
// isRunning(bool) then returns before touching the switch.
MusicController::MusicController() {
    // Only whether there is one: the music may still be being made.
    if (const rt::SoundLibrary* sounds = soundLibrary())
        m_hasBgSound = sounds->has(BG_MUSIC);
}

rt::Mixer* MusicController::mixer() {
    rt::Stage* stage = runStage();
    return stage ? stage->platform().mixer : nullptr;
}

const rt::SoundLibrary* MusicController::soundLibrary() {
    rt::Stage* stage = runStage();
    return stage ? stage->platform().sounds : nullptr;
}

void MusicController::setMasterVolume(double volume) {
    if (rt::Mixer* mix = mixer())
        mix->setMasterVolume(volume);
}

// Registers once per mixer, by its address. start calls this before play, so the listener is in
// place before the new channel can end.
void MusicController::listenForEnds(rt::Mixer& mixer) {
    if (m_listenedMixer == &mixer)
        return;
    m_listenedMixer = &mixer;
    // Reaches the controller through the slot: a reset instance never gets a late call.
    mixer.setEndListener([](rt::ChannelId id) {
        if (auto& instance = slot())
            instance->onChannelEnd(id);
    });
}

void MusicController::onChannelEnd(rt::ChannelId id) {
    for (auto it = m_soundDic.begin(); it != m_soundDic.end(); ++it) {
        if (it->second.channel == id) {
            // Entries started with loop 0 or -1 are not watched: they stay until a stop call
            // removes them or a new start under the key replaces them. The erase makes the
            // iterator invalid, hence the return straight after it.
            if (it->second.watched)
                m_soundDic.erase(it);
            return;
        }
    }
}

bool MusicController::start(const std::string& name, const std::string& key, int loop,
                            bool raiseMaster) {
    const auto* sounds = soundLibrary();
    auto* mix = mixer();
    if (!sounds || !mix || !sounds->has(name))
        return false;
    listenForEnds(*mix);
    const int loops = loop == -1 ? INT_MAX : loop;
    const auto channel = mix->play(name, loops);
    if (raiseMaster)
        mix->setMasterVolume(1);
    if (!channel)
        return true;  // no free channel: nothing to track
    // An earlier channel under the key plays on, untracked.
    m_soundDic[key] = Tracked{*channel, loop != 0 && loop != -1};
    // With the switch off this is 0: the sound still runs, silently, and becomes audible when the
    // switch goes on.
    mix->setVolume(*channel, channelVolume());
    return true;
}

void MusicController::playSound(const std::string& name, int loop) {
    if (!start(name, name, loop, false))
        rt::trace("soundError:" + name);
}

void MusicController::play(const std::string& name, int loop, double /*volume*/) {
    if (!start(name, name, loop, true))
        rt::trace("soundError:" + name);
}

void MusicController::playKeySound(const std::string& name, const std::string& key, int loop) {
    start(name, key.empty() ? name : key, loop, false);
}

void MusicController::isRunning(bool on) {
    if (!m_hasBgSound)
        return;
    // Set before play, because start reads it through channelVolume: a first call with false
    // starts the music at volume 0. play's default loop of -1 keeps the entry tracked, so later
    // calls find it active and do not start it twice.
    m_isRunning = on;
    if (!isActive(BG_MUSIC))
        play(BG_MUSIC);
    applyVolumeToAll();
    if (auto* mix = mixer())
        mix->setMasterVolume(1);
}

void MusicController::setBgSoundVolume(double volume) {
    m_volumeSize = volume;
    applyVolumeToAll();
}

// Overwrites what setSoundVolume gave a single channel.
void MusicController::applyVolumeToAll() {
    auto* mix = mixer();
    if (!mix)
        return;
    for (const auto& [key, tracked] : m_soundDic)
        mix->setVolume(tracked.channel, channelVolume());
}

void MusicController::stop(const std::string& name) {
    const auto it = m_soundDic.find(name);
    if (it == m_soundDic.end())
        return;
    const rt::ChannelId channel = it->second.channel;
    // The entry goes before the mixer is told, so an end reported for this channel finds nothing
    // to erase.
    m_soundDic.erase(it);
    if (auto* mix = mixer())
        mix->stop(channel);
}

double MusicController::getSoundVolume(const std::string& name) const {
    const auto it = m_soundDic.find(name);
    if (it == m_soundDic.end())
        return -1;
    auto* mix = mixer();
    return mix ? mix->volume(it->second.channel) : -1;
}

void MusicController::setSoundVolume(const std::string& name, double volume) {
    // While the switch is off a single sound must not become audible again.
    if (!m_isRunning)
        return;
    const auto it = m_soundDic.find(name);
    if (it == m_soundDic.end())
        return;
    if (auto* mix = mixer())
        mix->setVolume(it->second.channel, volume);
}

bool MusicController::isActive(const std::string& name) const {
    return m_soundDic.count(name) != 0;
}

std::optional<rt::ChannelId> MusicController::getActiveChannel(const std::string& name) const {
    const auto it = m_soundDic.find(name);
    if (it == m_soundDic.end())
        return std::nullopt;
    return it->second.channel;
}

void MusicController::stopAllSound() {
    auto* mix = mixer();
    // The map is emptied first, so the loop walks a private copy that onChannelEnd cannot change.
    const auto entries = std::exchange(m_soundDic, {});
    if (!mix)
        return;
    for (const auto& [key, tracked] : entries)
        mix->stop(tracked.channel);
}

void MusicController::stopKeySound(const std::string& key) {
    m_soundDic.erase(key);
}

}  // namespace sudrovan

namespace sudrovan {

std::vector<std::string> MusicController::trackedNames() const {
    std::vector<std::string> names;
    for (const auto& [key, _] : m_soundDic)
        names.push_back(key);
    return names;
}

}  // namespace sudrovan
