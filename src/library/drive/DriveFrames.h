#pragma once
// Main frames 10, 12 and 13: the start of the drive, the drive through town and the choice of
// where the vehicle belongs, each one scene clip.
#include <set>

#include "library/game/MainFrames.h"

namespace sudrovan {

// Places the three scenes; answers the frames it fills.
std::set<int> driveFrames(MainFrameContext& context);

}  // namespace sudrovan
