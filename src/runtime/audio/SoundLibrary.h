#pragma once
// The sounds of the application by name, each made once at start-up. The application owns it;
// mixers look sounds up in it when asked to play one, so it outlives every mixer built on it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/SoundAsset.h"

namespace rt {

class SoundLibrary {
  public:
    // Adds interleaved stereo samples under `name`. A second sound under the same name, an empty
    // sound or one with half a frame is refused with a trace line (the first one stays).
    bool add(const std::string& name, std::vector<std::int16_t> interleavedStereo);
    std::shared_ptr<const SoundAsset> find(const std::string& name) const;
    bool has(const std::string& name) const { return m_assets.count(name) != 0; }
    std::vector<std::string> names() const;
    std::size_t size() const { return m_assets.size(); }

  private:
    std::map<std::string, std::shared_ptr<const SoundAsset>> m_assets;
};

}  // namespace rt
