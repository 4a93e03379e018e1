#pragma once
// Real-time frame pacing on a millisecond clock: the time each frame covers (long gaps such as a
// suspend or a breakpoint are cut short) and how long to wait for the next frame. Frames are due
// on a fixed grid so that coarse sleeps do not drift the rate. Owned by the window.
#include <optional>

namespace rt {

class FramePacer {
  public:
    explicit FramePacer(double maxElapsedMs = 100) : m_maxElapsed(maxElapsedMs) {}

    // A frame starts at `nowMs`; returns the milliseconds it covers (the first frame one
    // `frameMs`). Sets the time the next frame is due.
    double beginFrame(double nowMs, double frameMs);
    // Milliseconds from `nowMs` until the next frame is due; 0 when it is due already.
    double waitFor(double nowMs) const;

  private:
    double m_maxElapsed;
    std::optional<double> m_last;
    double m_due = 0;
};

}  // namespace rt
