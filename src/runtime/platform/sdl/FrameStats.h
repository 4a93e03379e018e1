#pragma once
// A per-frame log of what the window cost, for the window benchmark (bench/window): frame time,
// process CPU time, presents, uploaded pixels, resident memory and the raster cache. Written only
// when the program names a file for it. Owned by the window.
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
    double aheadMs = 0;          // drawing done ahead after the present, in the frame's spare time
    long label = 0;              // what the program groups frames by (the game's step)
};

class FrameStats {
  public:
    // Null for an empty path, or (with a trace line) a file that cannot be written.
    static std::unique_ptr<FrameStats> open(const std::string& path);
    explicit FrameStats(const std::string& path);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    bool ok() const { return m_file != nullptr; }
    void record(const FrameCost& cost, const RasterCache* cache);

  private:
    static constexpr int64_t kFlushEvery = 12;    // frames
    static constexpr int64_t kResidentEvery = 6;  // frames, when nothing is shown
    long readResidentKb() const;

    std::FILE* m_file = nullptr;
    int m_statm = -1;  // /proc/self/statm, kept open
    long m_pageKb = 4;
    long m_residentKb = 0;  // as last read
    int64_t m_frame = 0;
};

}  // namespace rt
