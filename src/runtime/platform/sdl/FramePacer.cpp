#include "runtime/platform/sdl/FramePacer.h"

#include <algorithm>

namespace rt {

double FramePacer::beginFrame(double nowMs, double frameMs) {
    const double elapsed = m_last ? std::clamp(nowMs - *m_last, 0.0, m_maxElapsed) : frameMs;
    // Behind by more than a frame (slow frame, suspend): start a new grid rather than rushing
    // through the missed frames.
    const bool onGrid = m_last && nowMs - m_due < frameMs;
    m_due = (onGrid ? m_due : nowMs) + frameMs;
    m_last = nowMs;
    return elapsed;
}

double FramePacer::waitFor(double nowMs) const {
    return std::max(0.0, m_due - nowMs);
}

}  // namespace rt
