/*
 * Lays out the dress-up and photo screens on the main timeline as placements, each giving a frame
 * span and a maker for what stands there. Most makers come from the symbol library by name, so the
 * names used here must match the ones the symbols are defined under. The vehicle and "btnMore"
 * cover both frames with a single placement, while the other parts stand on one of the two. The
 * frames filled are handed back to the caller.
 */
#include "library/decor/DecorFrames.h"

#include <memory>
#include <string>
#include "library/kit/game/Key.h"

#include "library/decor/DecorSymbols.h"

namespace sudrovan {

namespace {

using namespace decorStage;
// These must stay consecutive: "Show" and "btnMore" run from the first to the second in one span.
constexpr int DECOR = 15, PHOTO = 16;
constexpr const char* kCategorySymbols[3] = {"DecorBtnPaint", "DecorBtnTopper", "DecorBtnSticker"};

}  // namespace

std::set<int> decorFrames(MainFrameContext& context) {
    rt::Timeline& t = context.timeline;
    rt::SymbolLibrary& library = context.library;

    t.placements.push_back({"", DECOR, DECOR, library.maker("DecorBackdrop"), {}});
    t.placements.push_back({"", PHOTO, PHOTO, library.maker("PhotoBackdrop"), {}});
    // The timeline moves the vehicle to the middle of the photo; code only turns its frames.
    t.placements.push_back(
        {"Show",
         DECOR,
         PHOTO,
         library.maker("DecorShow"),
         {key({.frame = DECOR, .x = SHOW_X, .y = SHOW_Y, .scale = SHOW_SCALE, .tween = false}),
          key({.frame = PHOTO,
               .x = PHOTO_X,
               .y = PHOTO_Y,
               .scale = PHOTO_SCALE,
               .tween = false})}});
    t.placements.push_back({"List", DECOR, DECOR, library.maker("DecorList"), {}});
    // One index picks the symbol, the height and both names: k = 1 gives the topper badge at y 385
    // as "btn1", with "tip1" beside it.
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        t.placements.push_back(placedAt("btn" + n, DECOR, DECOR, library.maker(kCategorySymbols[k]),
                                        CATEGORY_X, CATEGORY_Y[k]));
        // The hand points at its button from the left.
        t.placements.push_back({"tip" + n,
                                DECOR,
                                DECOR,
                                [make = library.maker("Tip"), k] {
                                    // A maker that yields nothing leaves the tip out. Otherwise it
                                    // stands at x 700, 100 left of the button's centre, and
                                    // ignores the mouse so that it takes no presses.
                                    auto tip = make();
                                    if (tip) {
                                        tip->setPosition(CATEGORY_X - 100, CATEGORY_Y[k]);
                                        tip->setRotation(90);
                                        tip->setScale(0.6);
                                        tip->setMouseEnabled(false);
                                    }
                                    return tip;
                                },
                                {}});
    }
    t.placements.push_back(
        placedAt("btnReset", DECOR, DECOR, library.maker("DecorBtnReset"), 250, 700));
    t.placements.push_back(placedAt("showBtn", DECOR, DECOR, library.maker("BtnNext"), 1190, 705));
    t.placements.push_back(placedAt("btnMore", DECOR, PHOTO, library.maker("BtnMore"), 110, 700));
    t.placements.push_back(
        placedAt("btnReplay", PHOTO, PHOTO, library.maker("PhotoBtnReplay"), 1040, 690));
    t.placements.push_back(
        placedAt("btnSave", PHOTO, PHOTO, library.maker("PhotoBtnSave"), 1180, 690));
    t.placements.push_back(
        placedAt("btnSound", PHOTO, PHOTO, library.maker("MusicButton"), 1190, 90));
    // Must list the frames filled above; a frame added to the placements has to be added here too.
    return {DECOR, PHOTO};
}

}  // namespace sudrovan
