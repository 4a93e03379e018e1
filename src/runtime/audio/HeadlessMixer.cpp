#include "runtime/audio/HeadlessMixer.h"

#include <algorithm>

#include "runtime/audio/SoundLibrary.h"

namespace rt {

HeadlessMixer::HeadlessMixer(const SoundLibrary& library, int channels)
    : m_library(library), m_table(channels) {}

std::optional<ChannelId> HeadlessMixer::play(const std::string& assetName, int loops) {
    return m_table.start(m_library, assetName, loops);
}

void HeadlessMixer::stop(ChannelId id) {
    m_table.release(id);
}

void HeadlessMixer::stopAll() {
    for (const auto& info : m_table.playing())
        m_table.release(info.id);
}

bool HeadlessMixer::isPlaying(ChannelId id) const {
    return m_table.find(id) != nullptr;
}

void HeadlessMixer::setVolume(ChannelId id, double volume) {
    if (auto* s = m_table.find(id))
        s->volume = clampVolume(volume);
}

double HeadlessMixer::volume(ChannelId id) const {
    const auto* s = m_table.find(id);
    return s ? s->volume : 0.0;
}

void HeadlessMixer::setMasterVolume(double volume) {
    m_master = clampVolume(volume);
}

void HeadlessMixer::update(double nowMs) {
    const double step = std::max(0.0, nowMs - m_nowMs);
    m_nowMs = nowMs;
    if (m_paused || step == 0)
        return;

    struct Ended {
        double overshootMs;
        ChannelId id;
    };
    std::vector<Ended> ended;
    for (int i = 0; i < m_table.slotCount(); ++i) {
        auto& s = m_table.slot(i);
        if (s.serial == 0)
            continue;
        s.playedMs += step;
        if (s.endless)
            continue;
        const double totalMs = s.asset->lengthMs() * s.plays;
        // A tolerance well below one sample keeps exact frame times from missing the end.
        if (s.playedMs >= totalMs - 1e-6)
            ended.push_back({s.playedMs - totalMs, m_table.idOf(i)});
    }
    // The channel that ran out first is reported first; slot order breaks ties.
    std::stable_sort(ended.begin(), ended.end(),
                     [](const Ended& a, const Ended& b) { return a.overshootMs > b.overshootMs; });
    for (const auto& e : ended)
        m_table.release(e.id);
    // A listener may replace itself or start sounds; it runs on its own copy.
    const EndListener listener = m_listener;
    if (!listener)
        return;
    for (const auto& e : ended)
        listener(e.id);
}

}  // namespace rt
