/*
 * Appends one single-frame placement per scene at (0, 0), straight into the shared timeline. The
 * returned set must match those placements, because the caller's check for empty frames reads only
 * the set.
 */
#include "library/drive/DriveFrames.h"

namespace sudrovan {

namespace {
constexpr int TAP = 10, DRIVE = 12, DESTINATION = 13;
}

std::set<int> driveFrames(MainFrameContext& context) {
    context.timeline.placements.push_back(
        placedAt("", TAP, TAP, context.library.maker("TapToContinue"), 0, 0));
    context.timeline.placements.push_back(
        placedAt("", DRIVE, DRIVE, context.library.maker("Drive"), 0, 0));
    context.timeline.placements.push_back(
        placedAt("", DESTINATION, DESTINATION, context.library.maker("DestinationChoice"), 0, 0));
    return {TAP, DRIVE, DESTINATION};
}

}  // namespace sudrovan
