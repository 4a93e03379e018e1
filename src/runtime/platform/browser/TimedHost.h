#pragma once
// The headless host drawing off screen, every frame timed up to its picture (what is drawn ahead
// after it, in its spare time, is timed apart). When it goes, it writes how many frames went over
// the frame budget after the first second (the figure of a whole game played in the browser),
// which ones they were (frame number and `label`, the game's step, as the window's frame log has
// it), the most work done in one frame's spare time and where, and how many spare turns after the
// first second took longer than a frame (in the page they hold up the frame after them). Used by
// the page's harness with --render, and by either platform's harness with --frame-costs, which
// also lists every frame's cost, so that the page and the native program report their frames
// alike.
#include <functional>
#include <memory>
#include <ostream>

#include "runtime/application/Host.h"

namespace rt {

std::unique_ptr<Host> timeFrames(long frames, double budgetMs, std::function<long()> label,
                                 std::ostream& out, bool listCosts = false);

}  // namespace rt
