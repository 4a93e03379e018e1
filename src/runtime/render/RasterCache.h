#pragma once
// Rasters of drawn content, one per content identity and (quantised) device scale, so that many
// objects sharing a look (foam bubbles) cost one small blit each. Evicts the least recently used
// rasters above a memory budget. Owned by the renderer.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/render/CairoHandles.h"

namespace rt {

class DisplayObject;

struct Raster {
    SurfacePtr surface;
    double originX = 0, originY = 0;  // local position of pixel (0,0) times scale
    double scaleX = 1, scaleY = 1;    // the scale it was drawn at
    int64_t lastUsed = 0;
    size_t bytes = 0;
};

class RasterCache {
public:
    explicit RasterCache(size_t budgetBytes = 192u << 20) : m_budget(budgetBytes) {}

    // The raster of `object`'s content at a device scale; drawn when missing. Null when the
    // content cannot be cached (empty, or too large at this scale).
    const Raster* get(const DisplayObject& object, double scaleX, double scaleY);
    void nextFrame();
    void clear() { m_entries.clear(); m_bytes = 0; }
    size_t size() const { return m_entries.size(); }
    size_t bytes() const { return m_bytes; }

    static double quantise(double scale);

private:
    struct Key {
        const void* identity;
        int sx, sy;  // scale in 1/16 steps
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.identity) ^ (size_t(k.sx) * 0x9E3779B1u) ^
                   (size_t(k.sy) << 20);
        }
    };
    struct Entry {
        std::shared_ptr<const void> owner;  // keeps the identity from being reused
        Raster raster;
    };
    void evict();

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    size_t m_budget;
    size_t m_bytes = 0;
    int64_t m_frame = 0;
};

}  // namespace rt
