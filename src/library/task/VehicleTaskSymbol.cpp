/*
 * Builds the VehicleTaskClip timeline, placing on each frame n the task scene chosen by the
 * service of vehicle n. Every task symbol is defined first, and the name that returns is turned
 * into the factory for its placement.
 */
#include "library/task/VehicleTaskSymbol.h"

#include "library/kit/vehicles/VehicleInfo.h"
#include "library/task/FireTaskSymbol.h"
#include "library/task/MedicalTaskSymbol.h"
#include "library/task/PoliceTaskSymbol.h"
#include "scenes/VehicleTaskClip.h"

namespace sudrovan {

namespace {

std::string defineTaskFor(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo) {
    switch (vehicleInfo(petNo).service) {
        case Service::Police:
            return definePoliceTask(library, art, petNo);
        case Service::Medical:
            return defineMedicalTask(library, art, petNo);
        // Fire leaves the switch for the shared return below, so every path yields a symbol name.
        case Service::Fire:
            break;
    }
    return defineFireTask(library, art, petNo);
}

}  // namespace

void defineVehicleTask(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "VehicleTaskClip";
    t->totalFrames = kVehicleCount;
    for (int n = 1; n <= kVehicleCount; ++n)
        t->placements.push_back({"mc", n, n, library.maker(defineTaskFor(library, art, n)), {}});
    library.defineClip<VehicleTaskClip>(t);
}

}  // namespace sudrovan
