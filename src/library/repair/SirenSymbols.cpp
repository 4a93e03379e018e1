/*
 * Builds one timeline per vehicle in which its siren is opened, mended and lit, plus a host clip
 * that holds the scenes. The siren's place and bounds are measured first, and the car, cover,
 * screws and zones are laid out from them, so that the siren's origin falls on C for each vehicle.
 * placeWork() adds the moving pieces and placeWaits() what stands on the waiting frames. The
 * pieces share nothing but frame numbers and positions, so a move shifted in one key list must be
 * shifted in those that meet it. The stored factories refer to the art and the library, which must
 * outlive them.
 */
#include "library/repair/SirenSymbols.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "library/kit/game/PressDisc.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/repair/RepairArt.h"
#include "runtime/display/Shape.h"
#include "scenes/SirenDragScene.h"
#include "scenes/SirenRepairClip.h"
#include "scenes/SmallSceneClips.h"

namespace sudrovan {

namespace {

using Keys = std::vector<rt::Keyframe>;

// One unit of the vehicle's drawing is 2.8 units on the stage. Offsets measured in the drawing are
// multiplied by S before they are added to C, while parts from the repair art are placed in stage
// units with scales of their own.
constexpr double S = 2.8;         // the close-up's scale
constexpr rt::Point C{660, 290};  // the siren's origin on the stage
// The two boards stand in the sky beside the siren, below the shell's controls: down on the body
// they would hide the vehicle's emblems, and the next button's corner stays free.
constexpr rt::Point BOARD{190, 236};   // the tool board's centre
constexpr rt::Point SPARE{1062, 236};  // where the cover waits, on a second board
// The rest points serve twice: placeWaits() lays the tool there, and driverKeys() or ironKeys()
// begins and ends its trip there. As both read the same constant, the tool does not jump when the
// waiting frame gives way to the moving one. This one comes to (286, 226).
constexpr rt::Point TOOL_REST{BOARD.x + 96, BOARD.y - 10};  // a tool's tip lying on the board
constexpr rt::Point IRON_REST{BOARD.x - 40, BOARD.y + 45};
// In degrees, for the iron lying on the board and for both ends of its trip, so the two drawings
// match.
constexpr double IRON_TURN = 60;

// Where vehicle N's siren stands in its drawing, and the siren's bounds around its origin.
struct Siren {
    // In the vehicle's coordinates, while `box` is in the siren's own; the box is therefore added
    // to C directly, without `at`.
    rt::Point at;
    rt::Rect box;
};

// Measures a vehicle built just for this, so the layout follows the artwork and needs no table of
// positions.
Siren sirenOf(rt::ArtFiles& art, int n) {
    auto siren = buildVehicle(art, n)->getChildByName("siren");
    // A vehicle without a child named "siren" still gets a layout: an origin 140 above the
    // vehicle's own and a box from -60 to 60 across and from -40 to 4 down.
    if (!siren)
        return {{0, -140}, {-60, -40, 120, 44}};
    // The bounds are taken relative to the siren itself, so its position in the vehicle is not
    // counted a second time.
    return {{siren->x(), siren->y()}, siren->getBounds(siren.get())};
}

// Adds placements in call order, which is also the stacking order from back to front. Without keys
// an object stays where its factory put it. The builder only refers to the timeline and must not
// outlive it.
struct Builder {
    rt::Timeline& t;
    void add(std::string name, int first, int last, rt::SymbolLibrary::Factory make,
             Keys keys = {}) {
        t.placements.push_back({std::move(name), first, last, std::move(make), std::move(keys)});
    }
};

// The part at the origin of a fresh holder, so that the holder's placement stays the timeline's.
std::shared_ptr<rt::Container> unpositioned(std::shared_ptr<rt::Container> part) {
    part->setPosition(0, 0);
    auto holder = std::make_shared<rt::Container>();
    holder->addChild(part);
    // Both switches are needed: the first covers the holder alone and the second the drawing
    // inside it. Presses are meant for the separate "hit" and "aa" placements.
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    return holder;
}

// The siren's own drawing, dark where its lamps do not light: a shade cut to its shape.
std::shared_ptr<rt::DisplayObject> lampsOff(rt::ArtFiles& art, int n, rt::Rect box) {
    auto holder = std::make_shared<rt::Container>();
    auto shape = unpositioned(repairArt::vehiclePart(art, n, "siren"));
    auto shade = std::make_shared<rt::Shape>();
    shade->graphics().beginFill(0x2B2B3A, 0.6);
    // The rectangle reaches 4 units past the bounds on each side, hence 8 more in width and
    // height, so the shade covers the drawing to its edge; the mask trims what sticks out.
    shade->graphics().drawRect(box.x - 4, box.y - 4, box.width + 8, box.height + 8);
    holder->addChild(shape);
    holder->addChild(shade);
    shade->setMask(shape);
    holder->setMouseEnabled(false);
    return holder;
}

std::shared_ptr<rt::DisplayObject> halo() {
    auto glow = std::make_shared<rt::Shape>();
    rt::Gradient g;
    g.kind = rt::GradientKind::Radial;
    // The gradient's radius equals the circle's, so the stop with alpha 0 falls exactly on the rim
    // and the glow ends without a visible edge. Change both together.
    g.r = 230;
    g.stops = {{0, {0xFFF3A6, 0.95}}, {0.45, {0xFFD84D, 0.55}}, {1, {0xFFD84D, 0}}};
    glow->graphics().beginGradientFill(g);
    glow->graphics().drawCircle(0, 0, 230);
    glow->graphics().endFill();
    return glow;
}

// The cover's path: lifted off after the screws (27-33), back on before the light (50-56).
Keys coverKeys() {
    // The cover passes through `up` at (720, 120), tilted, and settles at `rest`, (1062, 144),
    // with scale 2.1. The way back uses the same two points in reverse, so it returns to exactly C
    // and S, where it hides the socket again.
    const rt::Point up{C.x + 60, C.y - 170};
    const rt::Point rest{SPARE.x, SPARE.y - 92};
    return {key({.frame = 1, .x = C.x, .y = C.y, .scale = S}),
            key({.frame = 27, .x = C.x, .y = C.y, .scale = S}),
            key({.frame = 30, .x = up.x, .y = up.y, .scale = S, .rotation = -10}),
            key({.frame = 33, .x = rest.x, .y = rest.y, .scale = S * 0.75, .rotation = 4}),
            key({.frame = 50, .x = rest.x, .y = rest.y, .scale = S * 0.75, .rotation = 4}),
            key({.frame = 53, .x = up.x, .y = up.y, .scale = S, .rotation = -10}),
            key({.frame = 56, .x = C.x, .y = C.y, .scale = S, .tween = false})};
}

// A screw turned out by the screwdriver (from `turn` to `out`), away by `gone`, and back in
// after the cover (56-60).
Keys screwKeys(rt::Point p, int turn, int out, int gone, double away) {
    // For the left screw the calls give turn 4, out 11, gone 14 and away -60: two full turns on
    // frames 4 to 11 while it grows from 1.4 to 1.9, then a flight up and to the left that ends
    // with alpha 0 on frame 14. With tween off there, it stays unseen until frame 56 sets it over
    // its hole again, and the last two keys unwind the -720 degrees back to 0.
    return {key({.frame = 1, .x = p.x, .y = p.y, .scale = 1.4, .tween = false}),
            key({.frame = turn, .x = p.x, .y = p.y, .scale = 1.4}),
            key({.frame = out, .x = p.x, .y = p.y, .scale = 1.9, .rotation = -720}),
            key({.frame = gone,
                 .x = p.x + away,
                 .y = p.y - 120,
                 .scale = 1.9,
                 .rotation = -800,
                 .alpha = 0,
                 .tween = false}),
            key({.frame = 56, .x = p.x, .y = p.y, .scale = 1.9, .rotation = -720}),
            key({.frame = 60, .x = p.x, .y = p.y, .scale = 1.4, .tween = false})};
}

// The screwdriver fetched from the board, turning at one screw and then the other.
Keys driverKeys(rt::Point left, rt::Point right) {
    // Starts at the rest point with the -90 degrees that placeWaits() gives the lying screwdriver,
    // so frame 2 continues the picture of frame 1.
    Keys k{key({.frame = 2, .x = TOOL_REST.x, .y = TOOL_REST.y, .rotation = -90}),
           key({.frame = 4, .x = left.x, .y = left.y, .rotation = -20, .tween = false})};
    // One key per frame swings the handle between -28 on odd frames and -14 on even ones. The
    // stretch lies within the left screw's frames 4 to 11; the second loop does the same,
    // mirrored, for the right screw's 15 to 22.
    for (int f = 5; f <= 10; ++f)
        k.push_back(key({.frame = f,
                         .x = left.x,
                         .y = left.y,
                         .rotation = f % 2 ? -28.0 : -14.0,
                         .tween = false}));
    k.push_back(key({.frame = 11, .x = left.x, .y = left.y, .rotation = -20}));
    k.push_back(key({.frame = 14, .x = right.x, .y = right.y, .rotation = 20, .tween = false}));
    for (int f = 15; f <= 22; ++f)
        k.push_back(key({.frame = f,
                         .x = right.x,
                         .y = right.y,
                         .rotation = f % 2 ? 28.0 : 14.0,
                         .tween = false}));
    k.push_back(key({.frame = 23, .x = right.x, .y = right.y, .rotation = 20}));
    // Back on the board and faded out on frame 27, the frame from which the cover begins to rise.
    k.push_back(key({.frame = 27,
                     .x = TOOL_REST.x,
                     .y = TOOL_REST.y,
                     .rotation = -90,
                     .alpha = 0,
                     .tween = false}));
    return k;
}

// The soldering iron at the lamp's wires, trembling while it works.
Keys ironKeys(rt::Point tip) {
    Keys k{key({.frame = 39, .x = IRON_REST.x, .y = IRON_REST.y, .rotation = IRON_TURN}),
           key({.frame = 41, .x = tip.x, .y = tip.y, .tween = false})};
    // The tremble comes from the frame number and so is the same on each play. Frame 42 is even
    // and divisible by 3, which gives an offset of (-3, -2) and -4 degrees; frame 43 gives (4, 2)
    // and 5 degrees.
    for (int f = 42; f <= 48; ++f)
        k.push_back(key({.frame = f,
                         .x = tip.x + (f % 2 ? 4 : -3),
                         .y = tip.y + (f % 3 ? 2 : -2),
                         .rotation = f % 2 ? 5.0 : -4.0,
                         .tween = false}));
    k.push_back(key({.frame = 49, .x = tip.x, .y = tip.y}));
    k.push_back(key({.frame = 51,
                     .x = IRON_REST.x,
                     .y = IRON_REST.y,
                     .rotation = IRON_TURN,
                     .alpha = 0,
                     .tween = false}));
    return k;
}

// A spark that flashes on every third frame from `first` to `last`, offset from `at`.
Keys sparkKeys(rt::Point at, int first, int last, int phase) {
    // Frames without a flash get a key too, an invisible one, since otherwise the last flash would
    // stay on show until the next.
    Keys k;
    for (int f = first; f <= last; ++f) {
        // With phase 0 over frames 41 to 49 the flashes fall on 42, 45 and 48, with scales 0.8,
        // 1.1 and 0.8. The rotation of 23 degrees per frame number turns each flash differently.
        if ((f + phase) % 3 == 0)
            k.push_back(key({.frame = f,
                             .x = at.x,
                             .y = at.y,
                             .scale = 0.8 + 0.3 * ((f + phase) % 2),
                             .rotation = f * 23.0,
                             .tween = false}));
        else
            k.push_back(key({.frame = f, .x = at.x, .y = at.y, .visible = false, .tween = false}));
    }
    return k;
}

// Lays out the pieces that move between the waits. The order of the calls matters: halo, bulbs and
// smoke come before the cover and so lie behind it, while screws, tools and sparks come after it
// and lie in front.
void placeWork(Builder& b, rt::ArtFiles& art, const rt::SymbolLibrary& library, int n,
               const Siren& siren) {
    // The screws sit 12 drawing units inside the siren's edges. With the fallback box, 120 wide
    // from -60, halfBase is 48 and midX 0, which puts them at x 525.6 and 794.4 on the stage and
    // at y 276.
    const double halfBase = siren.box.width / 2 - 12;
    const double midX = siren.box.x + siren.box.width / 2;
    const rt::Point screwL{C.x + (midX - halfBase) * S, C.y - 5 * S};
    const rt::Point screwR{C.x + (midX + halfBase) * S, C.y - 5 * S};
    const rt::Point bulb{C.x, C.y - 4};
    const rt::Point wires{bulb.x + 16, bulb.y - 8};
    b.add("halo", 60, SirenDragScene::FRAMES, halo,
          {key({.frame = 60, .x = C.x, .y = C.y - 40, .scale = 0.4, .alpha = 0}),
           key({.frame = 66, .x = C.x, .y = C.y - 40, .tween = false})});
    // The old bulb is there from frame 1, hidden by the cover. It holds still until the cover has
    // reached its board on frame 33, then is thrown up and to the left and fades by frame 35,
    // before the wait for the new lamp.
    b.add("bulbOld", 1, 35, repairArt::part(art, "bulbOld"),
          {key({.frame = 1, .x = bulb.x, .y = bulb.y, .scale = 0.8}),
           key({.frame = 33, .x = bulb.x, .y = bulb.y, .scale = 0.8}),
           key({.frame = 35,
                .x = bulb.x - 220,
                .y = bulb.y - 150,
                .scale = 0.8,
                .rotation = -70,
                .alpha = 0,
                .tween = false})});
    // Begins on the frame after the wait for the lamp and drops 14 units into the place the old
    // bulb had. From frame 39 it stays to the end, under the returning cover.
    b.add("bulbIn", 37, SirenDragScene::FRAMES, repairArt::part(art, "bulbNew"),
          {key({.frame = 37, .x = bulb.x, .y = bulb.y - 14, .scale = 0.8}),
           key({.frame = 39, .x = bulb.x, .y = bulb.y, .scale = 0.8, .tween = false})});
    b.add("smoke", 31, 35, repairArt::part(art, "smoke"),
          {key({.frame = 31, .x = bulb.x + 10, .y = bulb.y - 60, .scale = 0.4, .alpha = 0}),
           key({.frame = 33, .x = bulb.x + 10, .y = bulb.y - 110, .alpha = 0.95}),
           key({.frame = 35,
                .x = bulb.x + 30,
                .y = bulb.y - 170,
                .scale = 1.4,
                .alpha = 0,
                .tween = false})});
    // Over these three frames with phase 0 only frame 33 is divisible by 3, so there is a single
    // flash, at scale 1.1, just as the old bulb comes loose.
    b.add("fizz", 31, 33, repairArt::part(art, "spark"),
          sparkKeys({bulb.x, bulb.y - 60}, 31, 33, 0));
    b.add(
        "cover", 1, SirenDragScene::FRAMES,
        [&art, n] { return unpositioned(repairArt::vehiclePart(art, n, "siren")); }, coverKeys());
    // The shade rides on the cover, so it takes the same keys and only adds the fade at the end. A
    // change to coverKeys() therefore moves both.
    Keys shade = coverKeys();
    // The cover's last key has tween off because nothing follows it. Here two more keys follow:
    // the shade stays full until frame 60, when the screws are in, and is gone by 65, which makes
    // the siren look lit.
    shade.back().tween = true;
    shade.push_back(key({.frame = 60, .x = C.x, .y = C.y, .scale = S}));
    shade.push_back(key({.frame = 65, .x = C.x, .y = C.y, .scale = S, .alpha = 0, .tween = false}));
    // The box is copied into the factory because `siren` refers to a local of sceneTimeline(),
    // which is gone once that function returns.
    b.add(
        "lampOff", 1, SirenDragScene::FRAMES,
        [&art, n, box = siren.box] { return lampsOff(art, n, box); }, shade);
    b.add("screwL", 1, SirenDragScene::FRAMES, repairArt::part(art, "screw"),
          screwKeys(screwL, 4, 11, 14, -60));
    b.add("screwR", 1, SirenDragScene::FRAMES, repairArt::part(art, "screw"),
          screwKeys(screwR, 15, 22, 26, 60));
    // Same frames, centre and -720 degrees as the screw's own turn, so the mark spins along with
    // it. The right one is tied to frames 15 to 22 in the same way.
    b.add("turnL", 4, 11, repairArt::part(art, "turn"),
          {key({.frame = 4, .x = screwL.x, .y = screwL.y, .scale = 1.3}),
           key({.frame = 11, .x = screwL.x, .y = screwL.y, .scale = 1.3, .rotation = -720})});
    b.add("turnR", 15, 22, repairArt::part(art, "turn"),
          {key({.frame = 15, .x = screwR.x, .y = screwR.y, .scale = 1.3}),
           key({.frame = 22, .x = screwR.x, .y = screwR.y, .scale = 1.3, .rotation = -720})});
    b.add("driver", 2, 27, repairArt::part(art, "screwdriver"), driverKeys(screwL, screwR));
    b.add("iron", 39, 51, repairArt::part(art, "solder"), ironKeys(wires));
    const rt::Point sparkAt[] = {
        {wires.x - 26, wires.y - 14}, {wires.x + 24, wires.y - 30}, {wires.x + 8, wires.y + 16}};
    // The index is the phase, so the three sparks take turns: the first shows on 42, 45 and 48,
    // the second on 41, 44 and 47, the third on 43, 46 and 49. Each frame from 41 to 49 has
    // exactly one.
    for (int i = 0; i < 3; ++i)
        b.add("spark" + std::to_string(i + 1), 41, 49, repairArt::part(art, "spark"),
              sparkKeys(sparkAt[i], 41, 49, i));
    b.add("smoke2", 44, 50, repairArt::part(art, "smoke"),
          {key({.frame = 44, .x = wires.x, .y = wires.y - 30, .scale = 0.3, .alpha = 0}),
           key({.frame = 47, .x = wires.x + 10, .y = wires.y - 80, .scale = 0.8, .alpha = 0.8}),
           key({.frame = 50,
                .x = wires.x + 20,
                .y = wires.y - 130,
                .scale = 1.1,
                .alpha = 0,
                .tween = false})});
    // Comes one frame after the halo and stands 20 drawing units, or 56 on the stage, above the
    // siren's origin.
    b.add("rays", 61, SirenDragScene::FRAMES, library.maker("SirenRays"),
          {key({.frame = 61, .x = C.x, .y = C.y - 20 * S, .scale = 0.3}),
           key({.frame = 65, .x = C.x, .y = C.y - 20 * S, .scale = 1.3, .tween = false})});
}

// The waiting frames: the tool (1, 38) or the new lamp (36) on the board, the target and hints.
void placeWaits(Builder& b, rt::ArtFiles& art, const rt::SymbolLibrary& library,
                const Siren& siren) {
    using repairArt::hiddenZone;
    using repairArt::part;
    // The bounds at stage scale with a margin of 24 on each side, which makes the target
    // forgiving. With the fallback box this is 384 wide and 171.2 high, from (468, 154).
    const rt::Rect onSiren{C.x + siren.box.x * S - 24, C.y + siren.box.y * S - 24,
                           siren.box.width * S + 48, siren.box.height * S + 48};
    const rt::Rect onSocket{C.x - 85, C.y - 120, 170, 150};
    const rt::Rect onBoard{BOARD.x - 130, BOARD.y - 90, 260, 180};
    const int lamp = SirenDragScene::LAMP, tool2 = SirenDragScene::SECOND_TOOL;
    // Each name is used again on each of the three waiting frames. The placements last a single
    // frame, so no two of the same name are on stage together and all of them vanish once the
    // scene moves on.
    b.add("hit", 1, 1, hiddenZone(onSiren));
    b.add("hit", lamp, lamp, hiddenZone(onSocket));
    b.add("hit", tool2, tool2, hiddenZone(onSocket));
    b.add("aa_shadow", 1, 1, part(art, "shadow", BOARD.x + 20, BOARD.y + 14, 1.5));
    b.add("aa_shadow", lamp, lamp, part(art, "shadow", BOARD.x, BOARD.y + 60, 0.8));
    b.add("aa_shadow", tool2, tool2, part(art, "shadow", BOARD.x + 10, BOARD.y + 40, 1.4));
    b.add("aa", 1, 1, hiddenZone(onBoard));
    // With tools, "aa" is an unseen zone over the board and the drawing is a separate placement.
    // The lamp is itself "aa", with a press disc to make it easier to hit.
    b.add("aa", lamp, lamp, withPressDisc(part(art, "bulbNew", BOARD.x, BOARD.y + 60, 1.0), 120));
    b.add("aa", tool2, tool2, hiddenZone(onBoard));
    b.add("gensui2", 1, 1, part(art, "screwdriver", TOOL_REST.x, TOOL_REST.y, 1, -90));
    b.add("gensui2", tool2, tool2, part(art, "solder", IRON_REST.x, IRON_REST.y, 1, IRON_TURN));
    // Returns a factory rather than a ring, as the placement builds its object later. The point is
    // copied into it, and a ring the library cannot create is passed on as null without being
    // moved.
    auto ring = [&library](rt::Point at) -> rt::SymbolLibrary::Factory {
        return [&library, at]() -> std::shared_ptr<rt::DisplayObject> {
            auto r = library.create("TargetRing");
            if (r)
                r->setPosition(at.x, at.y);
            return r;
        };
    };
    const rt::Point socketMid{onSocket.x + onSocket.width / 2, onSocket.y + onSocket.height / 2};
    // The hint stands below the tool board on each waiting frame. The ring marks the middle of the
    // siren's zone on frame 1 and then the middle of the socket's, (660, 245).
    for (int f : {1, lamp, tool2}) {
        b.add("tip", f, f, repairArt::hint(library, BOARD.x, BOARD.y + 150));
        b.add("tip2", f, f,
              ring(f == 1 ? rt::Point{onSiren.x + onSiren.width / 2, onSiren.y + onSiren.height / 2}
                          : socketMid));
    }
}

std::shared_ptr<rt::Timeline> sceneTimeline(rt::ArtFiles& art, const rt::SymbolLibrary& library,
                                            int n) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "SirenDragScene" + std::to_string(n);
    t->totalFrames = SirenDragScene::FRAMES;
    const Siren siren = sirenOf(art, n);
    const int all = SirenDragScene::FRAMES;
    Builder b{*t};
    b.add("car", 1, all, [&art, n, at = siren.at]() -> std::shared_ptr<rt::DisplayObject> {
        auto car = buildVehicle(art, n);
        car->setScale(S);
        // Puts the siren's origin exactly on C: the scaled offset S * at is taken off here and
        // added again by the drawing. With the fallback of (0, -140) the car stands at (660, 682).
        car->setPosition(C.x - S * at.x, C.y - S * at.y);
        // The siren in the vehicle's drawing is hidden because "cover" draws it as a piece of its
        // own; otherwise a second one would stay on the roof when the cover is lifted.
        if (auto own = car->getChildByName("siren"))
            own->setVisible(false);
        car->setMouseEnabled(false);
        car->setMouseChildren(false);
        return car;
    });
    // The socket stands on the roof, under the cover: its wires show only while the cover is off.
    const double socketScale = std::min(1.3, siren.box.width * S / 110);
    const rt::Point socket{C.x, C.y - 2};
    b.add("socket", 1, all, repairArt::part(art, "socket"),
          {key({.frame = 1, .x = socket.x, .y = socket.y, .visible = false, .tween = false}),
           key({.frame = 28, .x = socket.x, .y = socket.y, .scale = socketScale, .tween = false}),
           key({.frame = 56, .x = socket.x, .y = socket.y, .visible = false, .tween = false})});
    b.add("board", 1, all, repairArt::part(art, "board", BOARD.x, BOARD.y));
    b.add("spare", 1, all, repairArt::part(art, "board", SPARE.x, SPARE.y));
    placeWork(b, art, library, n, siren);
    placeWaits(b, art, library, siren);
    return t;
}

// Five rays that flash in turn around the lit lamp.
void defineRays(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "SirenRays";
    t->totalFrames = 8;
    for (int i = 0; i < 5; ++i) {
        // The rays stand at -64, -32, 0, 32 and 64 degrees, where 0 is straight up. Sine for x and
        // minus cosine for y put each one 44 from the centre, pointing outwards.
        const double turn = -64 + 32 * i;
        const double rad = turn * 3.14159265358979 / 180;
        const double x = 44 * std::sin(rad), y = -44 * std::cos(rad);
        Keys k;
        // Each ray is bright for two frames and dim for two, and each next ray is one frame ahead.
        // The pattern repeats after 4 frames and the clip has 8, so the loop runs on from frame 8
        // to frame 1 without a jump.
        for (int f = 1; f <= 8; ++f)
            k.push_back(key({.frame = f,
                             .x = x,
                             .y = y,
                             .scale = (f + i) % 4 < 2 ? 1.1 : 0.85,
                             .rotation = turn,
                             .alpha = (f + i) % 4 < 2 ? 1 : 0.45,
                             .tween = false}));
        t->placements.push_back(
            {"b" + std::to_string(i + 1), 1, 8, repairArt::part(art, "ray"), std::move(k)});
    }
    library.defineClip<LoopingDecorClip>(t);
}

}  // namespace

void defineSirenSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineRays(library, art);
    auto host = std::make_shared<rt::Timeline>();
    host->symbolName = "SirenRepairClip";
    host->totalFrames = kVehicleCount;
    host->placements.push_back({"", 1, kVehicleCount, library.maker("WashBay"), {}});
    // The frame number of the host is the vehicle number, and each scene lasts one host frame
    // under the shared name "mc". The scenes are added after the wash bay and so stand in front of
    // it.
    for (int n = 1; n <= kVehicleCount; ++n) {
        library.defineClip<SirenDragScene>(sceneTimeline(art, library, n));
        host->placements.push_back(
            {"mc", n, n, library.maker("SirenDragScene" + std::to_string(n)), {}});
    }
    library.defineClip<SirenRepairClip>(host);
}

}  // namespace sudrovan
