#include "runtime/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

constexpr int kBufferFrames = 2048;

int toSdlVolume(double v) {
    return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME));
}

std::string sdlError() {
    return SDL_GetError();
}

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

// Channel ends seen on the audio thread, waiting for the game thread. Each slot carries the serial
// of the sound SDL plays in it, so an end that arrives late cannot be pinned on a newer sound.
class EndQueue {
  public:
    struct Finished {
        int slot;
        std::uint64_t serial;
    };

    explicit EndQueue(int slots) : m_serials(static_cast<std::size_t>(slots)) {}

    // 0 marks a slot whose end must not be reported (free, or being stopped on purpose).
    void setSerial(int slot, std::uint64_t serial) {
        m_serials[static_cast<std::size_t>(slot)].store(serial);
    }
    // Audio thread (or inside Mix_HaltChannel, under SDL's audio lock).
    void finished(int slot) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= m_serials.size())
            return;
        const std::uint64_t serial = m_serials[static_cast<std::size_t>(slot)].load();
        if (serial == 0)
            return;
        std::lock_guard lock(m_mutex);
        m_pending.push_back({slot, serial});
    }
    std::vector<Finished> take() {
        std::vector<Finished> out;
        std::lock_guard lock(m_mutex);
        out.swap(m_pending);
        return out;
    }

  private:
    std::vector<std::atomic<std::uint64_t>> m_serials;
    std::mutex m_mutex;
    std::vector<Finished> m_pending;
};

}  // namespace

struct SdlMixer::Device {
    // SDL_mixer's finished callback carries no user pointer and SDL_mixer drives one device per
    // process, so the open device is this one named instance.
    static std::atomic<Device*> s_open;

    explicit Device(int slots) : ends(slots) {}

    static void onChannelFinished(int channel) {
        if (Device* d = s_open.load())
            d->ends.finished(channel);
    }

    // The chunk of `asset`, made when it starts playing. It points into the asset's samples, kept
    // alive here, or, for a sound that keeps one side only, into both sides made for it, which
    // last only while it plays (see dropUnplayed).
    Mix_Chunk* chunkFor(const std::shared_ptr<const SoundAsset>& asset) {
        auto it = chunks.find(asset->name());
        if (it != chunks.end())
            return it->second.chunk.get();
        Loaded loaded{asset, {}, nullptr};
        if (asset->keptChannels() != SoundAsset::kChannels)
            loaded.both = asset->interleavedStereo();
        const auto& pcm = loaded.both.empty() ? asset->kept() : loaded.both;
        // SDL_mixer only reads from a quick-loaded buffer; it never writes or frees it.
        auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(pcm.data()));
        loaded.chunk.reset(
            Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm.size() * sizeof(pcm[0]))));
        if (!loaded.chunk) {
            trace("sound: '" + asset->name() + "' cannot be loaded (" + sdlError() + ")");
            return nullptr;
        }
        Mix_Chunk* raw = loaded.chunk.get();
        chunks.emplace(asset->name(), std::move(loaded));
        return raw;
    }

    // Frees the chunks no channel of `table` plays. A slot is released only once SDL has
    // finished its channel (its end reported) or halted it, so no chunk freed here is still read.
    void dropUnplayed(const ChannelTable& table) {
        std::set<std::string> playing;
        for (const auto& info : table.playing())
            playing.insert(info.asset);
        std::erase_if(chunks, [&](const auto& entry) { return !playing.count(entry.first); });
    }

    struct Loaded {
        std::shared_ptr<const SoundAsset> asset;
        std::vector<std::int16_t> both;  // both sides of a sound that keeps one; else empty
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };
    EndQueue ends;
    std::map<std::string, Loaded> chunks;
};

std::atomic<SdlMixer::Device*> SdlMixer::Device::s_open{nullptr};

SdlMixer::SdlMixer(const SoundLibrary& library, int channels)
    : m_library(library), m_table(channels) {
    const auto goSilent = [&](const std::string& why) {
        trace("sound: no audio device (" + why + "); the game plays silently");
        m_fallback = std::make_unique<HeadlessMixer>(library, m_table.slotCount());
    };
    if (Device::s_open.load() != nullptr) {
        goSilent("another mixer holds it");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        goSilent(sdlError());
        return;
    }
    // No format changes allowed: SDL converts, so the assets' PCM is always what the device reads.
    // The music plays all the time, and the device wakes the mixer once per buffer: a buffer of
    // 46 ms halves the wake-ups of the quiet screens and still starts a tap's sound at once.
    if (Mix_OpenAudioDevice(SoundAsset::kSampleRate, AUDIO_S16SYS, SoundAsset::kChannels,
                            kBufferFrames, nullptr, 0) != 0) {
        goSilent(sdlError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(m_table.slotCount());
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    m_device = std::make_unique<Device>(m_table.slotCount());
    Device::s_open.store(m_device.get());
    Mix_ChannelFinished(&Device::onChannelFinished);
}

SdlMixer::~SdlMixer() {
    if (!m_device)
        return;
    // Mix_ChannelFinished takes the audio lock, so no callback is running once it returns.
    Mix_ChannelFinished(nullptr);
    Device::s_open.store(nullptr);
    Mix_HaltChannel(-1);
    m_device->chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<ChannelId> SdlMixer::play(const std::string& assetName, int loops) {
    if (m_fallback)
        return m_fallback->play(assetName, loops);
    const auto id = m_table.start(m_library, assetName, loops);
    if (!id)
        return std::nullopt;
    const auto& slot = *m_table.find(*id);
    Mix_Chunk* chunk = m_device->chunkFor(slot.asset);
    if (!chunk) {
        m_table.release(*id);
        return std::nullopt;
    }
    m_device->ends.setSerial(id->slot, id->serial);
    Mix_Volume(id->slot, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(id->slot, chunk, slot.endless ? -1 : slot.plays - 1) < 0) {
        trace("sound: '" + assetName + "' cannot start (" + sdlError() + ")");
        m_device->ends.setSerial(id->slot, 0);
        m_table.release(*id);
        m_device->dropUnplayed(m_table);
        return std::nullopt;
    }
    if (m_paused)
        Mix_Pause(id->slot);
    return id;
}

void SdlMixer::stop(ChannelId id) {
    if (m_fallback)
        return m_fallback->stop(id);
    if (!m_table.find(id))
        return;
    m_device->ends.setSerial(id.slot, 0);
    Mix_HaltChannel(id.slot);
    m_table.release(id);
    m_device->dropUnplayed(m_table);
}

void SdlMixer::stopAll() {
    if (m_fallback)
        return m_fallback->stopAll();
    for (const auto& info : m_table.playing())
        stop(info.id);
}

bool SdlMixer::isPlaying(ChannelId id) const {
    if (m_fallback)
        return m_fallback->isPlaying(id);
    return m_table.find(id) != nullptr;
}

void SdlMixer::setVolume(ChannelId id, double volume) {
    if (m_fallback)
        return m_fallback->setVolume(id, volume);
    auto* s = m_table.find(id);
    if (!s)
        return;
    s->volume = clampVolume(volume);
    Mix_Volume(id.slot, toSdlVolume(s->volume));
}

double SdlMixer::volume(ChannelId id) const {
    if (m_fallback)
        return m_fallback->volume(id);
    const auto* s = m_table.find(id);
    return s ? s->volume : 0.0;
}

void SdlMixer::setMasterVolume(double volume) {
    if (m_fallback)
        return m_fallback->setMasterVolume(volume);
    m_master = clampVolume(volume);
    Mix_MasterVolume(toSdlVolume(m_master));
}

double SdlMixer::masterVolume() const {
    return m_fallback ? m_fallback->masterVolume() : m_master;
}

void SdlMixer::setEndListener(EndListener listener) {
    if (m_fallback)
        return m_fallback->setEndListener(std::move(listener));
    m_listener = std::move(listener);
}

void SdlMixer::update(double nowMs) {
    if (m_fallback)
        return m_fallback->update(nowMs);
    std::vector<ChannelId> ended;
    for (const auto& f : m_device->ends.take()) {
        const ChannelId id{f.slot, f.serial};
        if (!m_table.find(id))
            continue;  // stopped, or already replaced by a newer sound
        m_device->ends.setSerial(f.slot, 0);
        m_table.release(id);
        ended.push_back(id);
    }
    if (!ended.empty())
        m_device->dropUnplayed(m_table);
    const EndListener listener = m_listener;
    if (!listener)
        return;
    for (const auto& id : ended)
        listener(id);
}

void SdlMixer::pauseAll() {
    if (m_fallback)
        return m_fallback->pauseAll();
    m_paused = true;
    Mix_Pause(-1);
}

void SdlMixer::resumeAll() {
    if (m_fallback)
        return m_fallback->resumeAll();
    m_paused = false;
    Mix_Resume(-1);
}

bool SdlMixer::paused() const {
    return m_fallback ? m_fallback->paused() : m_paused;
}

std::vector<ChannelInfo> SdlMixer::playing() const {
    return m_fallback ? m_fallback->playing() : m_table.playing();
}

}  // namespace rt
