#pragma once
// Sound channels as the game's sound controller uses them: play by name, stop, volumes, and a
// report when a sound ends by itself. Backends: SdlMixer (the audio device), HeadlessMixer (tests).
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// A playing sound. `serial` is never reused during a run, so a stale id cannot reach the next
// sound that happens to get the same channel slot.
struct ChannelId {
    int slot = -1;
    std::uint64_t serial = 0;
    bool operator==(const ChannelId&) const = default;
};

// One playing channel, for diagnostics and the harness dump.
struct ChannelInfo {
    ChannelId id;
    std::string asset;
    double volume = 1.0;
    bool endless = false;
};

class Mixer {
  public:
    static constexpr int kDefaultChannels = 32;
    static constexpr int kEndless = -1;  // as is any loop count of INT_MAX
    using EndListener = std::function<void(ChannelId)>;

    virtual ~Mixer() = default;

    // Plays `assetName` from its start, `loops` times (1 = once; -1 or INT_MAX = endless).
    // nullopt, with a trace line, when the sound is unknown or every channel is busy.
    virtual std::optional<ChannelId> play(const std::string& assetName, int loops) = 0;
    // Silences the channel; its end is not reported. Unknown or finished ids are ignored.
    virtual void stop(ChannelId id) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(ChannelId id) const = 0;
    // Per-channel volume, 0..1 (clamped); volume() is 0 for a channel that is not playing.
    virtual void setVolume(ChannelId id, double volume) = 0;
    virtual double volume(ChannelId id) const = 0;
    // Global output volume, 0..1 (clamped), multiplying every channel.
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
    // Called from update(), on the game thread, for each channel that reached its natural end.
    virtual void setEndListener(EndListener listener) = 0;
    // Once per frame from the frame loop; `nowMs` is the game's millisecond clock.
    virtual void update(double nowMs) = 0;
    // The application went to the background / came back: every channel holds its place.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool paused() const = 0;
    // Every playing channel, in slot order.
    virtual std::vector<ChannelInfo> playing() const = 0;
};

// Loop counts of the game as the mixer reads them: <= 0 (other than -1) counts as once.
inline bool isEndless(int loops) {
    return loops == Mixer::kEndless || loops >= INT_MAX;
}
inline int playCount(int loops) {
    return loops < 1 ? 1 : loops;
}
inline double clampVolume(double v) {
    return v > 0 ? (v < 1 ? v : 1.0) : 0.0;
}

}  // namespace rt
