/*
 * Builds the dress-up and photo symbols as timelines whose frame number is the choice: the vehicle
 * in the show, the category in the list, the item in a decoration layer. The timelines are put
 * together once, when the symbols are defined, and hold small factories that draw the art when an
 * instance needs it. Those factories share the kit by shared pointer. In the paint and sticker
 * categories, button "a" plus N stands for frame N of the matching layer, so the item numbering in
 * the list and in the layers must change together.
 */
#include "library/decor/DecorSymbols.h"
#include "library/kit/game/ArtPart.h"

#include <algorithm>
#include <string>

#include "library/kit/decor/DecorListClip.h"
#include "library/kit/home/HomeArt.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/display/Shape.h"
#include "scenes/DecorationTable.h"

namespace sudrovan {

namespace {

using namespace decorList;

constexpr uint32_t kInk = 0x2B2B3A;
// Indexed by category - 1: paint, toppers, stickers.
constexpr uint32_t kRim[3] = {0xF0702A, 0x7B52E0, 0xE64C97};
// Rows of toppers and stickers are measured in the list's own space, unlike the paint rows, whose
// "mc" is moved down. The third topper row is at 206 + 2 * 168 = 542.
constexpr double kTopperRowY = 206, kTopperRowStep = 168;
constexpr double kStickerX[3] = {960, 1070, 1180};
constexpr double kStickerRowY = 186, kStickerRowStep = 124;

// Makes a clip that rests on its first frame until other code moves it. Without the stop it would
// run through its frames, showing one item after another.
std::shared_ptr<rt::Clip> stopped(std::shared_ptr<const rt::Timeline> t) {
    auto clip = std::make_shared<rt::Clip>(std::move(t));
    clip->stop();
    return clip;
}

// `art` scaled to fit a box of half-sizes `halfW` × `halfH`, centred on the origin.
std::shared_ptr<rt::Container> fitted(std::shared_ptr<rt::Container> art, double halfW,
                                      double halfH) {
    // The bounds are taken in the art's own space, so a scale or position it already had doesn't
    // count and is replaced. Art of 200 × 100 in a box of half-sizes 61 × 43 gets min(0.61, 0.86)
    // = 0.61; if its bounds start at x 0, it moves to x -61. Empty art keeps scale 1, which avoids
    // a division by zero. The holder stays at the origin, so callers can move it without upsetting
    // the centring.
    auto holder = std::make_shared<rt::Container>();
    const rt::Rect b = art->getBounds(art.get());
    const double scale =
        b.width > 0 && b.height > 0 ? std::min(2 * halfW / b.width, 2 * halfH / b.height) : 1;
    art->setScale(scale);
    art->setPosition(-(b.x + b.width / 2) * scale, -(b.y + b.height / 2) * scale);
    holder->addChild(std::move(art));
    holder->setMouseEnabled(false);
    return holder;
}

// The face of a list button: a round badge, or a card (width > 0) wide enough for a vehicle.
struct Face {
    // Read only when the width is 0; a card ignores it.
    double radius = 0;
    double width = 0, height = 0;
};

// Cards are 114 high against a paint row step of 128, which leaves 14 between rows. Changing
// either size means checking the other.
constexpr Face kPaintFace{0, 150, 114}, kTopperFace{62}, kStickerFace{52};

// A list button: a white face with a rim in its category's colour, the item inside, one press area.
std::shared_ptr<rt::DisplayObject> itemButton(int item, int category, Face face, double x, double y,
                                              std::shared_ptr<rt::Container> content) {
    // Categories count from 1, as they index the rim colours. The name carries the item number.
    // With mouse children off, a press lands on the button itself and not on the art inside it.
    auto button = std::make_shared<rt::Container>();
    button->setName("a" + std::to_string(item));
    auto badge = std::make_shared<rt::Shape>();
    auto& g = badge->graphics();
    const bool card = face.width > 0;
    const double halfW = card ? face.width / 2 : face.radius;
    const double halfH = card ? face.height / 2 : face.radius;
    // Draws the same shape for the rim and the inner face, the latter 9 further in. The corner
    // value shrinks with the inset, from 36 to 27, so the rim keeps an even width round a card's
    // corners. A topper's circle goes from radius 62 to 53.
    auto outline = [&](double inset) {
        if (card)
            g.drawRoundRect(-halfW + inset, -halfH + inset, 2 * (halfW - inset),
                            2 * (halfH - inset), 36 - inset);
        else
            g.drawCircle(0, 0, face.radius - inset);
    };
    g.lineStyle(4, kInk);
    g.beginFill(kRim[category - 1]);
    outline(0);
    g.endFill();
    // The gradient's centre lies up and to the left of the middle, which makes the face look lit
    // from there. For a paint card it is at about (-19, -17) with radius 75.
    rt::Gradient disc;
    disc.kind = rt::GradientKind::Radial;
    disc.cx = disc.fx = -halfW * 0.25;
    disc.cy = disc.fy = -halfH * 0.3;
    disc.r = std::max(halfW, halfH);
    disc.stops = {{0, {0xFFFFFF, 1}}, {1, {0xE3EEF8, 1}}};
    g.lineStyle(3, kInk);
    g.beginGradientFill(disc);
    outline(9);
    g.endFill();
    button->addChild(badge);
    // Keeps the item clear of the rim. The boxes left have half-sizes 61 × 43 on a paint card, 44
    // on a topper and 34 on a sticker.
    const double room = card ? 14 : 18;
    button->addChild(fitted(std::move(content), halfW - room, halfH - room));
    button->setMouseChildren(false);
    button->setPosition(x, y);
    return button;
}

// Returned non-const so that the caller can add placements; the length is fixed here and must
// cover the last frame they use.
std::shared_ptr<rt::Timeline> timeline(std::string name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = std::move(name);
    t->totalFrames = frames;
    return t;
}

// The three layers of vehicle `n`: frame 1 empty, one item on each further frame.
struct Layers {
    // These timelines are shared by all instances of the show, while the clips that play them are
    // made anew for each one.
    std::shared_ptr<const rt::Timeline> paint, toppers, stickers;
};

// Paint and stickers put item d on frame d + 1. Toppers look their frame up in the vehicle's row
// of the decoration table, since that order may differ from one vehicle to the next.
Layers layersOf(const std::shared_ptr<DecorKit>& kit, int n) {
    auto paint = timeline("DecorPaint" + std::to_string(n), decorList::PAINT_ITEMS);
    for (int d = 1; d <= decor::DECALS; ++d)
        paint->placements.push_back(
            {"decal", d + 1, d + 1, [kit, n, d] { return kit->decal(n, d); }, {}});
    const std::vector<int>& row = decoration::rowOf(n);
    // The row's largest entry sets the length, so that its last topper has a frame. The row must
    // not be empty, or there is no largest element to read.
    auto toppers =
        timeline("DecorToppers" + std::to_string(n), *std::max_element(row.begin(), row.end()));
    // The row is indexed by item number from 1, so entry 0 is passed over here, though it does
    // count towards the maximum above.
    for (int item = 1; item < static_cast<int>(row.size()); ++item) {
        const int frame = row[static_cast<size_t>(item)];
        // An item on the empty frame takes the topper off: nothing to draw there.
        if (frame > decoration::EMPTY_FRAME)
            toppers->placements.push_back(
                {"topper", frame, frame, [kit, n, item] { return kit->topper(n, item); }, {}});
    }
    auto stickers = timeline("DecorStickers" + std::to_string(n), decorList::STICKER_ITEMS);
    for (int s = 1; s <= decor::STICKER_COUNT; ++s)
        stickers->placements.push_back(
            {"sticker", s + 1, s + 1, [kit, n, s] { return kit->sticker(n, s); }, {}});
    return {paint, toppers, stickers};
}

// Frame n holds vehicle n and its own "mc", so moving the show to another frame swaps the vehicle
// together with its decoration layers.
void defineShow(rt::SymbolLibrary& library, const std::shared_ptr<DecorKit>& kit) {
    auto show = timeline("DecorShow", kVehicleCount);
    for (int n = 1; n <= kVehicleCount; ++n) {
        const Layers layers = layersOf(kit, n);
        show->placements.push_back({"vehicle",
                                    n,
                                    n,
                                    [kit, n] {
                                        // Put at the origin, whatever position the builder gave
                                        // it, so that it lines up with the layers in "mc".
                                        auto v = buildVehicle(kit->art(), n);
                                        v->setPosition(0, 0);
                                        return v;
                                    },
                                    {}});
        show->placements.push_back(
            {"mc",
             n,
             n,
             [layers, kit, n] {
                 // The decoration takes no mouse input, neither as a whole nor through its layers.
                 auto mc = std::make_shared<rt::Container>();
                 mc->setMouseEnabled(false);
                 mc->setMouseChildren(false);
                 // The order is the stacking order, from the bottom up: paint, the vehicle's
                 // details, toppers, stickers.
                 const std::pair<const char*, std::shared_ptr<const rt::Timeline>> named[] = {
                     {"LV0", layers.paint}, {"LV1", layers.toppers}, {"LV2", layers.stickers}};
                 for (const auto& [name, t] : named) {
                     // Each layer starts on its empty first frame, so a new show stands
                     // undecorated.
                     auto layer = stopped(t);
                     layer->setName(name);
                     mc->addChild(layer);
                     // The paint goes under the vehicle's emblems and lamps.
                     if (t == layers.paint)
                         mc->addChild(kit->overPaint(n));
                 }
                 return mc;
             },
             {}});
    }
    library.defineClip<rt::Clip>(show);
}

std::shared_ptr<rt::Container> arrowButton(const std::shared_ptr<DecorKit>& kit, const char* id) {
    return home::badgeButton(home::artPiece(kit->art(), decor::BUTTONS, id));
}

// Frame n is the page for vehicle n, because the cards show the paint on that vehicle. Index 0 is
// the "none" card. Index 5 becomes "a6" in the right column, x 1150, at y 83 + 2 * 128 = 339
// inside "mc".
std::shared_ptr<const rt::Timeline> paintPages(const std::shared_ptr<DecorKit>& kit) {
    auto t = timeline("DecorPaintPage", kVehicleCount);
    for (int n = 1; n <= kVehicleCount; ++n)
        for (int i = 0; i < PAINT_ITEMS; ++i)
            t->placements.push_back(
                {"a" + std::to_string(i + 1),
                 n,
                 n,
                 [kit, n, i] {
                     auto content = i == 0 ? kit->noneMark() : kit->decoratedVehicle(n, i);
                     return itemButton(i + 1, 1, kPaintFace, COLUMN_X[i % 2],
                                       FIRST_ROW_Y + (i / 2) * ROW_STEP, content);
                 },
                 {}});
    return t;
}

// The division rounds up, so a part-filled last page still gets a frame; 13 toppers would make (13
// + 5) / 6 = 3 pages. There is no "none" card among them.
std::shared_ptr<const rt::Timeline> topperPages(const std::shared_ptr<DecorKit>& kit) {
    const int pages = (decor::TOPPERS_COUNT + TOPPERS_PER_PAGE - 1) / TOPPERS_PER_PAGE;
    auto t = timeline("DecorTopperPage", pages);
    for (int item = 1; item <= decor::TOPPERS_COUNT; ++item) {
        // Item 8 falls on page 2 in slot 1, so it stands in the right column of the first row. It
        // is still called "a8": numbers run on across pages.
        const int page = (item - 1) / TOPPERS_PER_PAGE + 1, slot = (item - 1) % TOPPERS_PER_PAGE;
        t->placements.push_back({"a" + std::to_string(item),
                                 page,
                                 page,
                                 [kit, item, slot] {
                                     return itemButton(item, 2, kTopperFace, COLUMN_X[slot % 2],
                                                       kTopperRowY + (slot / 2) * kTopperRowStep,
                                                       kit->topperArt(item));
                                 },
                                 {}});
    }
    return t;
}

// All stickers share one frame, three to a row. Index 4 becomes "a5" in the middle column, x 1070,
// at y 186 + 124 = 310. Index 0 is the "none" mark.
std::shared_ptr<const rt::Timeline> stickerPage(const std::shared_ptr<DecorKit>& kit) {
    auto t = timeline("DecorStickerPage", 1);
    for (int i = 0; i < STICKER_ITEMS; ++i)
        t->placements.push_back({"a" + std::to_string(i + 1),
                                 1,
                                 1,
                                 [kit, i] {
                                     auto content = i == 0 ? kit->noneMark() : kit->stickerArt(i);
                                     return itemButton(i + 1, 3, kStickerFace, kStickerX[i % 3],
                                                       kStickerRowY + (i / 3) * kStickerRowStep,
                                                       content);
                                 },
                                 {}});
    return t;
}

// Frame k is category k. The names "window", "mc", "btnUp" and "btnDown" repeat on each frame, so
// code can find the parts the same way whichever category is up. The page timelines are built once
// and shared by the list's instances.
void defineList(rt::SymbolLibrary& library, const std::shared_ptr<DecorKit>& kit) {
    const std::shared_ptr<const rt::Timeline> pages[3] = {paintPages(kit), topperPages(kit),
                                                          stickerPage(kit)};
    auto t = timeline("DecorList", 3);
    for (int k = 1; k <= 3; ++k) {
        t->placements.push_back({"window",
                                 k,
                                 k,
                                 [] {
                                     auto window = std::make_shared<rt::Shape>();
                                     auto& g = window->graphics();
                                     g.beginFill(0xFFFFFF);
                                     g.drawRoundRect(WINDOW_X, WINDOW_Y, WINDOW_W, WINDOW_H, 40);
                                     g.endFill();
                                     return window;
                                 },
                                 {}});
        t->placements.push_back({"mc",
                                 k,
                                 k,
                                 [page = pages[k - 1], k] {
                                     // The page begins on frame 1, which for paint means the cards
                                     // of vehicle 1. The shift of 103 puts the first paint row at
                                     // y 186, so its cards start at 129, just below the window's
                                     // top edge at 122.
                                     auto mc = stopped(page);
                                     if (k == 1)
                                         mc->setY(103);
                                     return mc;
                                 },
                                 {}});
        // One page of stickers: its page buttons stand there faded, doing nothing.
        const double alpha = k == 3 ? 0.35 : 1;
        t->placements.push_back({"btnUp",
                                 k,
                                 k,
                                 [kit, alpha] {
                                     auto b = arrowButton(kit, "arrowUp");
                                     b->setPosition(1000, 58);
                                     b->setAlpha(alpha);
                                     return b;
                                 },
                                 {}});
        t->placements.push_back({"btnDown",
                                 k,
                                 k,
                                 [kit, alpha] {
                                     auto b = arrowButton(kit, "arrowDown");
                                     b->setPosition(1140, 58);
                                     b->setAlpha(alpha);
                                     return b;
                                 },
                                 {}});
    }
    library.defineClip<DecorListClip>(t);
}

// The factory keeps the bare pointer to the part's name, not a copy of the text, so pass a string
// literal or other text that lasts as long as the library.
void defineBadge(rt::SymbolLibrary& library, const std::shared_ptr<DecorKit>& kit,
                 const char* symbol, const char* part) {
    library.define(symbol, [kit, part] {
        return home::badgeButton(home::artPiece(kit->art(), decor::BUTTONS, part));
    });
}

// Like defineBadge but without the badge around the art, and with the art file chosen by the
// caller. The same rule holds for its text pointers.
void definePiece(rt::SymbolLibrary& library, const std::shared_ptr<DecorKit>& kit,
                 const char* symbol, const char* file, const char* part) {
    library.define(symbol, [kit, file, part] { return home::artPiece(kit->art(), file, part); });
}

}  // namespace

// The symbols defined here don't look each other up in the library, so their order is free. The
// names must match the ones the main frames ask for.
void defineDecorSymbols(rt::SymbolLibrary& library, const std::shared_ptr<DecorKit>& kit) {
    defineShow(library, kit);
    defineList(library, kit);
    defineBadge(library, kit, "DecorBtnPaint", "btnPaint");
    defineBadge(library, kit, "DecorBtnTopper", "btnTopper");
    defineBadge(library, kit, "DecorBtnSticker", "btnSticker");
    defineBadge(library, kit, "DecorBtnReset", "btnReset");
    defineBadge(library, kit, "PhotoBtnSave", "btnSave");
    defineBadge(library, kit, "PhotoBtnReplay", "btnReplay");
    definePiece(library, kit, "PhotoSavedMark", decor::BUTTONS, "savedMark");
    definePiece(library, kit, "PhotoFailedMark", decor::BUTTONS, "failedMark");
    // The pairs are gone after the loop, but the factory copies the pointer, which leads to a
    // literal and stays good.
    for (const auto& [symbol, part] :
         {std::pair{"DecorBackdrop", "decorBackdrop"}, std::pair{"PhotoBackdrop", "photoBackdrop"}})
        library.define(symbol, stillArt([kit, part] {
                           return home::artPiece(kit->art(), decor::BACKDROPS, part);
                       }));
}

}  // namespace sudrovan
