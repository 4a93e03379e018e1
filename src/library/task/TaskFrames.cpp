/*
 * Places the two task clips on the main timeline for one frame each, and returns those same frame
 * numbers, so the placements and the set must agree.
 */
#include "library/task/TaskFrames.h"

namespace sudrovan {

namespace {
constexpr int TOOL_SEQUENCE = 11, VEHICLE_TASK = 14;
}

std::set<int> taskFrameContent(MainFrameContext& context) {
    rt::SymbolLibrary& library = context.library;
    context.timeline.placements.push_back(
        {"", TOOL_SEQUENCE, TOOL_SEQUENCE, library.maker("ToolSequenceClip"), {}});
    context.timeline.placements.push_back(
        {"", VEHICLE_TASK, VEHICLE_TASK, library.maker("VehicleTaskClip"), {}});
    return {TOOL_SEQUENCE, VEHICLE_TASK};
}

}  // namespace sudrovan
