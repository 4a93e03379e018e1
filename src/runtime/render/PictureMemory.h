#pragma once
// Memory for the renderer's large pictures (rasters, layers, turned art, the underlay), kept for
// the next picture when one goes. A freshly mapped picture costs a page fault for every 4 KB of it
// when first drawn, and unmapping it interrupts the other cores: a step change makes and drops
// dozens of them, an animated scale one or two a frame. What is kept goes back to the system
// when it has not been asked for in a while, or past a ceiling, so that a screen at rest holds
// no more than it shows.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/render/CairoHandles.h"

namespace rt {

class PictureMemory {
  public:
    static constexpr std::size_t kDefaultCeiling = 4u << 20;
    static constexpr int64_t kDefaultFramesKept = 24;  // 1 s at 24 frames a second

    explicit PictureMemory(std::size_t ceiling = kDefaultCeiling,
                           int64_t framesKept = kDefaultFramesKept);
    ~PictureMemory();
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;

    // An image surface of `format` and size, every byte of it 0 (transparent, or black for
    // RGB24), as cairo_image_surface_create makes one. Null-free: a failed one is in error state.
    SurfacePtr make(cairo_format_t format, int width, int height);
    // Kept memory unasked for over the frames kept goes back.
    void nextFrame();
    // Gives back what is kept beyond `bytes`, what was kept longest first.
    void keepAtMost(std::size_t bytes);

    // Bytes kept for later pictures; blocks made afresh and reused, since the pool was made.
    std::size_t keptBytes() const;
    int64_t fresh() const;
    int64_t reused() const;

  private:
    struct Pool;
    // Shared with the surfaces made from it, which may outlive the renderer (a display object
    // holds its layer).
    std::shared_ptr<Pool> m_pool;
};

}  // namespace rt
