/*
 * Defines the scratch mark and the scratch repair scene, whose frame N shows vehicle N.
 * `scratchSpots` searches each vehicle's outline for clear paint, and `placeVehicle` turns the
 * three spots into marks and hints on that vehicle's frame. The search runs while the symbols are
 * being defined, whereas the cars, marks and tools are made later by their factories. The bay and
 * the tools span all frames, so changing the vehicle leaves them in place.
 */
#include "library/repair/ScratchSymbols.h"

#include <string>

#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/repair/RepairArt.h"
#include "scenes/ScratchRepairClip.h"
#include "scenes/SmallSceneClips.h"

namespace sudrovan {

namespace {

// The car's origin in the scene. The spots are in the car's own coordinates and must be shifted by
// this.
constexpr rt::Point CAR{640, 390};
constexpr rt::Point TOOL_B{120, 270}, TOOL_A{120, 520};
constexpr double TURNS[3] = {-8, 6, -4};
// A scratch reaches this far from its centre; all of it must lie on the paint.
constexpr double HALF_LENGTH = 72, HALF_HEIGHT = 24;

// Tests six points around `c`, at x offsets -72, 0 and 72 and y offsets -24 and 24. Each must hit
// the outline and miss the windows, because the outline may cover the glass too.
bool onPaint(const rt::DisplayObject& outline, const rt::DisplayObject& windows, rt::Point c) {
    for (double dx : {-HALF_LENGTH, 0.0, HALF_LENGTH})
        for (double dy : {-HALF_HEIGHT, HALF_HEIGHT}) {
            if (!outline.hitTestPoint(c.x + dx, c.y + dy, true) ||
                windows.hitTestPoint(c.x + dx, c.y + dy, true))
                return false;
        }
    return true;
}

void defineScratchMark(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "ScratchMarkClip";
    t->totalFrames = 3;
    // The frame numbers come from the class's own state constants, so the drawings follow if those
    // are renumbered, as long as they stay within the three frames.
    repairArt::place(*t, "", ScratchMarkClip::UNTREATED, ScratchMarkClip::UNTREATED,
                     repairArt::part(art, "scratch"));
    repairArt::place(*t, "hit", ScratchMarkClip::TREATED, ScratchMarkClip::TREATED,
                     repairArt::part(art, "putty"));
    // A child of its own, so that the pointer over a mended scratch meets the twinkle, not the
    // scratch.
    repairArt::place(*t, "", ScratchMarkClip::REPAIRED, ScratchMarkClip::REPAIRED,
                     repairArt::part(art, "twinkle", 30, -14, 0.8));
    library.defineClip<ScratchMarkClip>(t);
}

// A part shown purely as a backdrop, deaf to the pointer so that the tool drawn with it gets the
// press. `symbol` is kept as a bare pointer, so pass a string literal.
rt::SymbolLibrary::Factory resting(const rt::SymbolLibrary& library, const char* symbol,
                                   rt::Point at, double scale) {
    return [&library, symbol, at, scale]() -> std::shared_ptr<rt::DisplayObject> {
        auto o = library.create(symbol);
        if (o) {
            o->setPosition(at.x, at.y);
            o->setScale(scale);
            o->setMouseEnabled(false);
        }
        return o;
    };
}

void placeVehicle(rt::Timeline& t, rt::SymbolLibrary& library, rt::ArtFiles& art, int n) {
    repairArt::place(t, "car", n, n, [&art, n]() -> std::shared_ptr<rt::DisplayObject> {
        auto car = buildVehicle(art, n);
        car->setPosition(CAR.x, CAR.y);
        car->setMouseChildren(false);
        return car;
    });
    // Worked out here, once per vehicle, and not in the factories, so entering a frame needs no
    // search.
    const auto spots = scratchSpots(art, n);
    for (int i = 0; i < 3; ++i) {
        // Adding the origin is enough because the car is moved but neither scaled nor turned: a
        // spot at (10, 20) lands at (650, 410).
        const rt::Point p{CAR.x + spots[i].x, CAR.y + spots[i].y};
        const double turn = TURNS[i];
        repairArt::place(t, "aa" + std::to_string(i + 1), n, n,
                         [&library, p, turn]() -> std::shared_ptr<rt::DisplayObject> {
                             auto mark = library.create("ScratchMarkClip");
                             if (mark) {
                                 mark->setPosition(p.x, p.y);
                                 mark->setRotation(turn);
                             }
                             return mark;
                         });
        // The hint sits 64 below its scratch, at 0.6 of its size, and points up at it.
        repairArt::place(t, "tip" + std::to_string(i + 1), n, n,
                         repairArt::hint(library, p.x, p.y + 64, 0, 0.6));
    }
}

}  // namespace

std::array<rt::Point, 3> scratchSpots(rt::ArtFiles& art, int petNo) {
    auto car = buildVehicle(art, petNo);
    // With the car at the origin, the points tested by `onPaint` and the bounds taken below are in
    // the same coordinates.
    car->setPosition(0, 0);
    auto outline = car->getChildByName("outline");
    auto windows = car->getChildByName("windows");
    const rt::Rect box = outline ? outline->getBounds(car.get()) : rt::Rect{-350, -140, 700, 280};
    std::array<rt::Point, 3> spots{};
    for (int i = 0; i < 3; ++i) {
        // Three columns across the body; in each, the lowest clear spot above the wheels.
        const double x = box.x + box.width * (0.22 + 0.28 * i);
        // The fallback, kept when the outline or windows are absent or when no height in this
        // column passes.
        spots[i] = {x, 0};
        if (!outline || !windows)
            continue;
        // Starts at 62 percent of the height, above the wheels, and climbs by 4, so the first hit
        // is the lowest. A box with its top at -140 and a height of 280 is tried at 33.6, then
        // 29.6, and so on.
        for (double y = box.y + box.height * 0.62; y > box.y; y -= 4)
            if (onPaint(*outline, *windows, {x, y})) {
                spots[i] = {x, y};
                break;
            }
    }
    return spots;
}

void defineScratchSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineScratchMark(library, art);
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "ScratchRepairClip";
    t->totalFrames = kVehicleCount;
    repairArt::place(*t, "", 1, kVehicleCount, library.maker("WashBay"));
    for (int n = 1; n <= kVehicleCount; ++n)
        placeVehicle(*t, library, art, n);
    repairArt::place(*t, "", 1, kVehicleCount, resting(library, "StartButton", TOOL_B, 0.9));
    repairArt::place(*t, "", 1, kVehicleCount, resting(library, "StartButton", TOOL_A, 0.9));
    // The tube is drawn off the centre of its backdrop, at (70, 314) for a backdrop at (120, 270).
    repairArt::place(*t, "toolb", 1, kVehicleCount,
                     repairArt::part(art, "filler", TOOL_B.x - 50, TOOL_B.y + 44));
    repairArt::place(*t, "toola", 1, kVehicleCount,
                     repairArt::part(art, "pad", TOOL_A.x, TOOL_A.y + 10));
    // The hand points up by default, so a turn of -90 aims it left, at the tool 150 away.
    repairArt::place(*t, "tipb", 1, kVehicleCount,
                     repairArt::hint(library, TOOL_B.x + 150, TOOL_B.y, -90));
    repairArt::place(*t, "tipa", 1, kVehicleCount,
                     repairArt::hint(library, TOOL_A.x + 150, TOOL_A.y, -90));
    library.defineClip<ScratchRepairClip>(t);
}

}  // namespace sudrovan
