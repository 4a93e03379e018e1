#pragma once
// Where on the stage a press is answered, and by whom: each object listening for a press, release
// or click is probed on a grid over its bounds, each probe's pointer target found as a press would
// find it, and the probe counts for the object when it is the first of the target's chain (target,
// then ancestors, never the stage) that listens.
// Covered parts and parts closed to input count for nothing; listeners on a parent gather the
// areas of all its children. For checks of target sizes, not for the frame loop.
#include <string>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt {

class Stage;
class DisplayObject;

struct PressArea {
    const DisplayObject* handler = nullptr;
    std::string path;  // instance names from below the stage, joined by '.'
    Rect bounds;       // the box around every probe the handler takes, in stage pixels
};

// Every listening object that takes at least one probe, in tree order. `spacing` is the finest
// grid; objects many times larger than a finger are probed more coarsely.
std::vector<PressArea> surveyPressAreas(Stage& stage, double spacing);

}  // namespace rt
