#pragma once
// The headless host drawing off screen (in the page), every frame timed: when it goes, it writes
// how many frames went over the frame budget after the first second (the figure of a whole game
// played in the browser), which ones they were (frame number and `label`, the game's step, as the
// window's frame log has it), and the most drawing done ahead in one frame's spare time. Used by
// the page's harness with --render.
#include <functional>
#include <memory>
#include <ostream>

#include "runtime/application/Host.h"

namespace rt {

std::unique_ptr<Host> timeFrames(long frames, double budgetMs, std::function<long()> label,
                                 std::ostream& out);

}  // namespace rt
