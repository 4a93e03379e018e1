/*
 * Puts one repair scene clip on each of three main stage frames, made through the library by
 * symbol name, and returns those frame numbers so that the caller knows which are filled.
 */
#include "library/repair/RepairFrames.h"

namespace sudrovan {

namespace {
constexpr int SCRATCHES = 6, SIREN = 7, WHEELS = 9;
}

std::set<int> repairFrameContent(MainFrameContext& context) {
    rt::SymbolLibrary& library = context.library;
    context.timeline.placements.push_back(
        {"", WHEELS, WHEELS, library.maker("WheelChangeClip"), {}});
    context.timeline.placements.push_back(
        {"", SCRATCHES, SCRATCHES, library.maker("ScratchRepairClip"), {}});
    context.timeline.placements.push_back({"", SIREN, SIREN, library.maker("SirenRepairClip"), {}});
    return {SCRATCHES, SIREN, WHEELS};
}

}  // namespace sudrovan
