/*
 * Puts the intro and the vehicle screen on their frames under one shared name, so code finds
 * either alike.
 */
#include "library/home/HomeFrames.h"

namespace sudrovan {

std::set<int> homeFrames(MainFrameContext& context) {
    context.timeline.placements.push_back(
        placedAt("stepMC", 1, 1, context.library.maker("HomeIntro"), 0, 0));
    context.timeline.placements.push_back(
        placedAt("stepMC", 2, 2, context.library.maker("VehicleChooser"), 0, 0));
    return {1, 2};
}

}  // namespace sudrovan
