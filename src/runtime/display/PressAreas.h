#pragma once
// Where on the stage a press is answered, and by whom: the stage is probed on a grid, each probe's
// pointer target is found as a press would find it, and the press goes to the first object of its
// chain (target, then ancestors, never the stage) that listens for a press, release or click.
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

// Every object that takes at least one probe, in the order first met (rows top to bottom).
std::vector<PressArea> surveyPressAreas(Stage& stage, double spacing);

}  // namespace rt
