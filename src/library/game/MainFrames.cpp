/*
 * Gathers the screens' contributors into one list and gives them a helper for still placements.
 * The helper wraps an object's factory so that the position is set while the object is made, which
 * is why its placement carries no keyframes.
 */
#include "library/game/MainFrames.h"

#include "library/appshell/AppShellSymbols.h"
#include "library/decor/DecorFrames.h"
#include "library/drive/DriveFrames.h"
#include "library/home/HomeFrames.h"
#include "library/repair/RepairFrames.h"
#include "library/task/TaskFrames.h"
#include "library/wash/WashFrames.h"

namespace sudrovan {

std::vector<MainFrameContent> mainFrameContents() {
    return {homeFrames,       washFrameContent, repairFrameContent, driveFrames,
            taskFrameContent, decorFrames,      appShellFrames};
}

rt::ChildPlacement placedAt(std::string name, int first, int last, rt::SymbolLibrary::Factory make,
                            double x, double y) {
    return {std::move(name),
            first,
            last,
            [make = std::move(make), x, y] {
                auto o = make();
                // A factory that answers null is passed on as null; only the positioning is
                // skipped.
                if (o)
                    o->setPosition(x, y);
                return o;
            },
            {}};
}

}  // namespace sudrovan
