/*
 * Builds the start scene as a timeline with one frame per vehicle, so choosing a vehicle means
 * moving to its frame. Backdrop, key and pointing hand span all the frames and stay put while the
 * vehicle changes. Placements run back to front, which keeps the key and the hand above the
 * vehicle.
 */
#include "library/drive/TapToContinueSymbol.h"

#include "library/kit/drive/DriveArt.h"
#include "library/kit/drive/DrivingVehicle.h"
#include "library/kit/home/HomeArt.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "scenes/TapToContinueClip.h"

namespace sudrovan {

using namespace driveArt;

void defineTapToContinue(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    home::defineBreathingButton(library, art, READY, "StartKey", "keyBadge", 1.1);
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "TapToContinue";
    t->totalFrames = kVehicleCount;
    t->placements.push_back({"",
                             1,
                             kVehicleCount,
                             [&art] { return home::backdropPiece(art, READY, "readyBackdrop"); },
                             {}});
    for (int n = 1; n <= kVehicleCount; ++n)
        t->placements.push_back({"",
                                 n,
                                 n,
                                 [&art, n] {
                                     // The factory runs after this loop has ended, so it holds its
                                     // own copy of n but only a reference to the art.
                                     auto v =
                                         std::make_shared<DrivingVehicle>(art, n, READY_PET_SCALE);
                                     v->setPosition(READY_PET_X, READY_PET_Y);
                                     return v;
                                 },
                                 {}});
    // The key takes the hand cursor only once the scene arms it.
    t->placements.push_back({"aaa",
                             1,
                             kVehicleCount,
                             [make = library.maker("StartKey")] {
                                 // Button mode is switched off on each new key before the
                                 // placement receives it. If the made object is not a Container,
                                 // the cast gives null and the placement gets null.
                                 auto key = std::dynamic_pointer_cast<rt::Container>(make());
                                 if (key)
                                     key->setButtonMode(false);
                                 return key;
                             },
                             {key({.frame = 1, .x = KEY_X, .y = KEY_Y})}});
    t->placements.push_back({"tip",
                             1,
                             kVehicleCount,
                             library.maker("Tip"),
                             {key({.frame = 1, .x = KEY_TIP_X, .y = KEY_TIP_Y})}});
    library.defineClip<TapToContinueClip>(t);
}

}  // namespace sudrovan
