#pragma once
// The washing frames' content on the main stage clip: frames 3 (sponge), 4 (shower), 5 (towel)
// and 8 (roof wipe).
#include <set>

#include "library/game/MainFrames.h"

namespace sudrovan {

std::set<int> washFrameContent(MainFrameContext& context);

}  // namespace sudrovan
