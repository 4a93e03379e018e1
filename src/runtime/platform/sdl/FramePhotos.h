#pragma once
// Photographs of the window's own picture at fixed points of each step (the frame log's label),
// for comparing the look of two builds pixel for pixel: a scripted game plays frame for frame the
// same, so the same photograph shows the same moment. Written only when the program names a
// folder for them (bench/window/run.py --photos). Owned by the window.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/platform/sdl/SdlHandles.h"

namespace rt {

class FramePhotos {
  public:
    // Null for an empty folder name. `every` > 0: every so many frames of a step too (a change
    // mid-step, such as a close-up, falls between the fixed points).
    static std::unique_ptr<FramePhotos> open(const std::string& folder, int every = 0);
    FramePhotos(std::string folder, int every) : m_folder(std::move(folder)), m_every(every) {}

    // After a frame's present: `picture` is what the window shows, `label` the frame's step.
    void after(long label, SDL_Surface* picture);

  private:
    std::string m_folder;
    int m_every = 0;
    long m_label = 0;
    int64_t m_since = -1;  // frames since the label last changed; -1 before the first frame
    int m_steps = 0;       // label changes so far
};

}  // namespace rt
