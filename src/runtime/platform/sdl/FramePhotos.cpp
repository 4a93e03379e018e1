#include "runtime/platform/sdl/FramePhotos.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "runtime/core/Trace.h"

namespace rt {

namespace {
// Frames after a step starts: early in its white-out, half-way through it, and at rest after it.
constexpr std::array<int64_t, 3> kMoments{4, 18, 48};
}  // namespace

std::unique_ptr<FramePhotos> FramePhotos::open(const std::string& folder, int every) {
    if (folder.empty())
        return nullptr;
    return std::make_unique<FramePhotos>(folder, every);
}

void FramePhotos::after(long label, SDL_Surface* picture) {
    if (m_since < 0 || label != m_label) {
        m_since = 0;
        ++m_steps;
    } else {
        ++m_since;
    }
    m_label = label;
    const bool moment = std::find(kMoments.begin(), kMoments.end(), m_since) != kMoments.end() ||
                        (m_every > 0 && m_since % m_every == 0);
    if (!picture || !moment)
        return;
    // The visit's number first: a step shown twice (the return home) keeps both visits, and the
    // names sort in the order they were shown.
    char visit[16];
    std::snprintf(visit, sizeof visit, "%03d", m_steps);
    const std::string path = m_folder + "/" + visit + "-step" + std::to_string(label) + "-" +
                             std::to_string(m_since) + ".bmp";
    if (SDL_SaveBMP(picture, path.c_str()) != 0)
        trace("window: cannot write " + path + ": " + SDL_GetError());
}

}  // namespace rt
