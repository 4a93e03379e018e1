#pragma once
// A per-frame log of what the window cost, for the window benchmark (bench/window): frame time,
// process CPU time, presents, uploaded pixels, resident memory and the raster cache. Written only
// when SUDROVAN_FRAME_STATS names a file; otherwise every call is a no-op. Owned by the window.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace rt {

class RasterCache;

struct FrameCost {
    double frameMs = 0;          // from the start of the frame to the end of its present
    bool presented = false;      // something was shown this frame
    int64_t uploadedPixels = 0;  // pixels of the picture brought up to date
    int64_t shownPixels = 0;     // pixels the present sent to the display
};

class FrameStats {
  public:
    // Reads SUDROVAN_FRAME_STATS; an empty or unset value records nothing.
    static std::unique_ptr<FrameStats> fromEnvironment();
    explicit FrameStats(const std::string& path);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    bool ok() const { return m_file != nullptr; }
    void record(const FrameCost& cost, const RasterCache* cache);

  private:
    std::FILE* m_file = nullptr;
    int64_t m_frame = 0;
};

}  // namespace rt
