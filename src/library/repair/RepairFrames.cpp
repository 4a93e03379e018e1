/*
 * Puts the three repair scenes on the main timeline: it defines their symbols, preceded by the
 * washing symbols when the library lacks them, then adds one single-frame placement per scene and
 * returns the set of frames it filled.
 */
#include "library/repair/RepairFrames.h"

#include "library/repair/ScratchSymbols.h"
#include "library/repair/SirenSymbols.h"
#include "library/repair/WheelSymbols.h"
#include "library/wash/WashSymbols.h"

namespace sudrovan {

namespace {
// Each number is both the first and last frame of its placement and a member of the returned set,
// so a change here reaches both.
constexpr int SCRATCHES = 6, SIREN = 7, WHEELS = 9;
}

std::set<int> repairFrameContent(MainFrameContext& context) {
    rt::SymbolLibrary& library = context.library;
    // The workshop, the hint hand and the start badge come with the washing steps.
    if (!library.has("WashPet"))
        defineWashSymbols(library, context.art);
    defineScratchSymbols(library, context.art);
    defineSirenSymbols(library, context.art);
    defineWheelSymbols(library, context.art);
    context.timeline.placements.push_back(
        {"", WHEELS, WHEELS, library.maker("WheelChangeClip"), {}});
    context.timeline.placements.push_back(
        {"", SCRATCHES, SCRATCHES, library.maker("ScratchRepairClip"), {}});
    context.timeline.placements.push_back({"", SIREN, SIREN, library.maker("SirenRepairClip"), {}});
    return {SCRATCHES, SIREN, WHEELS};
}

}  // namespace sudrovan
