#include "runtime/audio/SoundLibrary.h"

#include <utility>

#include "runtime/core/Trace.h"

namespace rt {

bool SoundLibrary::add(const std::string& name, std::vector<std::int16_t> interleavedStereo) {
    if (has(name)) {
        trace("sound: '" + name + "' is already in the library; the new one is ignored");
        return false;
    }
    if (interleavedStereo.empty() || interleavedStereo.size() % SoundAsset::kChannels != 0) {
        trace("sound: '" + name + "' has no whole stereo frames; not added");
        return false;
    }
    m_assets.emplace(name, std::make_shared<const SoundAsset>(name, std::move(interleavedStereo)));
    return true;
}

std::shared_ptr<const SoundAsset> SoundLibrary::find(const std::string& name) const {
    const auto it = m_assets.find(name);
    return it == m_assets.end() ? nullptr : it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(m_assets.size());
    for (const auto& [name, asset] : m_assets)
        out.push_back(name);
    return out;
}

}  // namespace rt
