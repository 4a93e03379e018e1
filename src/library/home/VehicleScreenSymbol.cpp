/*
 * Registers two clips in the symbol library: a preview with one frame per vehicle, and a one-frame
 * chooser screen that places this preview together with the badge strip, its mask and the page
 * buttons. The placements hold factories, so a piece of art is built when its factory runs and not
 * while the screen is being defined. The strip and its mask are separate placements and agree only
 * through the shared layout constants.
 */
#include "library/home/VehicleScreenSymbol.h"

#include "library/kit/home/HomeArt.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/display/Shape.h"
#include "scenes/VehicleChooserClip.h"

namespace sudrovan {

namespace {

// The tray, the strip, its mask and both arrows share this height, so the whole row moves
// together.
constexpr double kStripY = 560;
constexpr double kPreviewScale = 0.78;

// The ring goes in before the badges, so it lies under them, and it starts at the first item's
// place.
std::shared_ptr<rt::DisplayObject> strip(rt::ArtFiles& art) {
    auto conter = std::make_shared<rt::Container>();
    auto ring = home::artPiece(art, home::GARAGE_ART, "selectRing");
    ring->setName("ring");
    ring->setPosition(kStripFirstItemX, 0);
    conter->addChild(ring);
    for (int n = 1; n <= kVehicleCount; ++n) {
        auto item = std::make_shared<rt::Container>();
        item->setName("a" + std::to_string(n));
        item->addChild(buildVehicleThumb(art, n));
        // One press area per badge: the press names the item itself.
        item->setMouseChildren(false);
        // Names count from 1 but places from 0: "a3" sits at 345 + 2 * 206 = 757.
        item->setPosition(kStripFirstItemX + (n - 1) * kStripItemStep, 0);
        conter->addChild(item);
    }
    return conter;
}

std::shared_ptr<rt::DisplayObject> stripMask() {
    // Exactly one page of the strip, badges and ring included.
    auto mask = std::make_shared<rt::Shape>();
    auto& g = mask->graphics();
    g.beginFill(0xFFFFFF);
    // The mask is not a child of the strip, so the strip's first-page offset of -14 has to be
    // repeated here. The window runs from 345 - 14 - 103 = 228 to 228 + 824 = 1052, with half a
    // step on either side of the outer badges' centres.
    g.drawRoundRect(kStripFirstItemX - 14 - kStripItemStep / 2, kStripY - 100, 4 * kStripItemStep,
                    200, 90);
    g.endFill();
    return mask;
}

}  // namespace

void defineVehicleScreen(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // The preview: frame N is vehicle N with its centre on the clip's origin.
    auto preview = std::make_shared<rt::Timeline>();
    preview->symbolName = "VehiclePreview";
    preview->totalFrames = kVehicleCount;
    // The factory copies n, because the loop counter is gone by the time it runs. The frames share
    // the name "vehicle", so one lookup serves whichever frame is showing.
    for (int n = 1; n <= kVehicleCount; ++n)
        preview->placements.push_back({"vehicle",
                                       n,
                                       n,
                                       [&art, n] {
                                           auto v = buildVehicle(art, n);
                                           v->setPosition(0, 0);
                                           return v;
                                       },
                                       {}});
    library.defineClip(preview);

    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "VehicleChooser";
    t->totalFrames = 1;
    auto& p = t->placements;
    p.push_back({"",
                 1,
                 1,
                 [&art] { return home::backdropPiece(art, home::GARAGE_ART, "garageBackdrop"); },
                 {}});
    p.push_back({"",
                 1,
                 1,
                 [&art] { return home::artPiece(art, home::GARAGE_ART, "podium"); },
                 {key({.frame = 1, .x = 640, .y = 418, .tween = false})}});
    p.push_back({"Show",
                 1,
                 1,
                 library.maker("VehiclePreview"),
                 {key({.frame = 1, .x = 640, .y = 300, .scale = kPreviewScale, .tween = false})}});
    p.push_back({"",
                 1,
                 1,
                 [&art] { return home::artPiece(art, home::GARAGE_ART, "tray"); },
                 {key({.frame = 1, .x = 640, .y = kStripY, .tween = false})}});
    // The factory places the strip itself, at the clip's own first-page x, and the key list stays
    // empty.
    p.push_back({"conter",
                 1,
                 1,
                 [&art] {
                     auto s = strip(art);
                     s->setPosition(VehicleChooserClip::FIRST_PAGE_X, kStripY);
                     return s;
                 },
                 {}});
    p.push_back({"stripMask", 1, 1, stripMask, {}});
    p.push_back(
        {"btnUp",
         1,
         1,
         [&art] { return home::badgeButton(home::artPiece(art, home::GARAGE_ART, "arrowLeft")); },
         {key({.frame = 1, .x = 150, .y = kStripY, .tween = false})}});
    p.push_back(
        {"btnDown",
         1,
         1,
         [&art] { return home::badgeButton(home::artPiece(art, home::GARAGE_ART, "arrowRight")); },
         {key({.frame = 1, .x = 1130, .y = kStripY, .tween = false})}});
    library.defineClip<VehicleChooserClip>(t);
}

}  // namespace sudrovan
