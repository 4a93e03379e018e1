#pragma once
// The repair frames' content on the main stage clip: frames 6 (scratches), 7 (siren) and 9
// (wheels), one scene clip each.
#include <set>

#include "library/game/MainFrames.h"

namespace sudrovan {

std::set<int> repairFrameContent(MainFrameContext& context);

}  // namespace sudrovan
