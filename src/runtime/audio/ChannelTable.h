#pragma once
// The channel slots of one mixer and what plays in each, shared by the mixer backends so that
// ids, volumes and "no channel free" mean the same everywhere. Owned by its mixer; game thread
// only.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/SoundAsset.h"

namespace rt {

class SoundLibrary;

class ChannelTable {
  public:
    struct Slot {
        std::uint64_t serial = 0;  // 0 while the slot is free
        std::shared_ptr<const SoundAsset> asset;
        double volume = 1.0;
        int plays = 1;  // how many times the sound runs through, unless endless
        bool endless = false;
        double playedMs = 0;  // simulated position, for backends that keep time themselves
    };

    explicit ChannelTable(int slotCount);

    // Claims the lowest free slot for `assetName` under a fresh serial. nullopt, with a trace
    // line, when the library has no such sound or no slot is free.
    std::optional<ChannelId> start(const SoundLibrary& library, const std::string& assetName,
                                   int loops);
    Slot* find(ChannelId id);
    const Slot* find(ChannelId id) const;
    void release(ChannelId id);
    std::vector<ChannelInfo> playing() const;
    int slotCount() const { return static_cast<int>(m_slots.size()); }
    Slot& slot(int index) { return m_slots[static_cast<std::size_t>(index)]; }
    ChannelId idOf(int index) const;

  private:
    std::vector<Slot> m_slots;
    std::uint64_t m_nextSerial = 1;
    std::set<std::string> m_reportedMissing;  // one trace line per unknown name is enough
};

}  // namespace rt
