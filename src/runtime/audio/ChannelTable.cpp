/*
 * Hands out a fixed set of channel slots and the ids that refer to them. A serial of 0 marks a
 * slot as free; start stamps a fresh serial on the slot it claims, and find accepts an id only if
 * its serial still matches. Once release resets the slot, old ids stop matching, even after the
 * slot is claimed again.
 */
#include "runtime/audio/ChannelTable.h"

#include <algorithm>

#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"

namespace rt {

// A count of zero or less still gives one slot.
ChannelTable::ChannelTable(int slotCount)
    : m_slots(static_cast<std::size_t>(std::max(slotCount, 1))) {}

std::optional<ChannelId> ChannelTable::start(const SoundLibrary& library,
                                             const std::string& assetName, int loops) {
    // This can block while the sound's recipe is still being made.
    auto asset = library.find(assetName);
    if (!asset) {
        if (m_reportedMissing.insert(assetName).second)
            trace("sound: no sound named '" + assetName + "'; not played");
        return std::nullopt;
    }
    const auto free =
        std::find_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.serial == 0; });
    if (free == m_slots.end()) {
        trace("sound: every channel is busy; '" + assetName + "' not played");
        return std::nullopt;
    }
    *free = Slot{};
    // Counting begins at 1, so a claimed slot does not look free.
    free->serial = m_nextSerial++;
    free->asset = std::move(asset);
    free->endless = isEndless(loops);
    free->plays = playCount(loops);
    return idOf(static_cast<int>(free - m_slots.begin()));
}

ChannelTable::Slot* ChannelTable::find(ChannelId id) {
    if (id.slot < 0 || id.slot >= slotCount() || id.serial == 0)
        return nullptr;
    Slot& s = slot(id.slot);
    return s.serial == id.serial ? &s : nullptr;
}

const ChannelTable::Slot* ChannelTable::find(ChannelId id) const {
    return const_cast<ChannelTable*>(this)->find(id);
}

void ChannelTable::release(ChannelId id) {
    if (Slot* s = find(id))
        *s = Slot{};
}

std::vector<ChannelInfo> ChannelTable::playing() const {
    std::vector<ChannelInfo> out;
    for (int i = 0; i < slotCount(); ++i) {
        const Slot& s = m_slots[static_cast<std::size_t>(i)];
        // start sets the asset together with the serial, so a claimed slot has one to read the
        // name from.
        if (s.serial != 0)
            out.push_back({idOf(i), s.asset->name(), s.volume, s.endless});
    }
    return out;
}

ChannelId ChannelTable::idOf(int index) const {
    return {index, m_slots[static_cast<std::size_t>(index)].serial};
}

}  // namespace rt
