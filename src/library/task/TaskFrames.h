#pragma once
// The repair tasks' content on the main stage clip: the big repair with several tools on frame 11
// and each vehicle's last task on frame 14.
#include <set>

#include "library/game/MainFrames.h"

namespace sudrovan {

std::set<int> taskFrameContent(MainFrameContext& context);

}  // namespace sudrovan
