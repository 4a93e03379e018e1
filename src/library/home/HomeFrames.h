#pragma once
// Main frames 1 and 2: the home screen intro and the vehicle screen, each the frame's "stepMC".
#include <set>

#include "library/game/MainFrames.h"

namespace sudrovan {

// Places the two screens; answers {1, 2}.
std::set<int> homeFrames(MainFrameContext& context);

}  // namespace sudrovan
