/*
 * Builds the wheel change in three layers: small clips for one bolt, one tyre and one wheel, a
 * work clip per vehicle that shows a close-up, and a scene clip whose frame number is the vehicle
 * number. The layers find each other by symbol name, with the vehicle number at the end. In the
 * close-up each tyre is scaled to the radius R around P, and the bolts, the hub and the target
 * spot rely on that same scale. Drawings are made by stored factories that refer to the art and
 * the library, so both must outlive the symbols.
 */
#include "library/repair/WheelSymbols.h"

#include <array>
#include <string>

#include "library/kit/game/PressDisc.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/repair/RepairArt.h"
#include "library/repair/WheelArt.h"
#include "runtime/display/Shape.h"
#include "scenes/SmallSceneClips.h"
#include "scenes/WheelChangeClip.h"
#include "scenes/WheelWorkClip.h"
#include "steps/childStep/Step5Help.h"

namespace sudrovan {

namespace {

using repairArt::place;
using Keys = std::vector<rt::Keyframe>;
using Factory = rt::SymbolLibrary::Factory;

constexpr rt::Point CAR{640, 380};
constexpr rt::Point START{130, 390};
constexpr rt::Point P{640, 384};  // the close-up's centre
// closeUp() and boltSpots() both divide this by the tyre's radius in the drawing. A tyre of radius
// 38 is therefore drawn 5 times as large.
constexpr double R = 190;         // the tyre's radius in the close-up
constexpr double WINDOW = 300;
constexpr rt::Point NEW_TYRE_REST{1110, 590};
// The keys of the bolt clips run to frame 25, so the clip needs at least that many frames for the
// bolt to fade out completely.
constexpr int BOLT_FRAMES = PlayOnceClip::FRAMES;

std::shared_ptr<rt::Timeline> timeline(std::string name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = std::move(name);
    t->totalFrames = frames;
    return t;
}

// The bolt's own animation inside each "mcN": turned out by the socket wrench and lifted away.
void defineBoltClips(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // The bolt makes three turns, -1080 degrees, up to frame 18 and grows a little as it comes
    // out, then flies off to the upper right. Frames 1 and 2 are alike, so it sits still on the
    // first frame. The wrench appears on frame 2, ends at the same angle on frame 18 and is gone
    // after 19.
    auto off = timeline("BoltOff", BOLT_FRAMES);
    place(
        *off, "bolt", 1, BOLT_FRAMES, repairArt::part(art, "bolt"),
        {key({.frame = 1}), key({.frame = 2}), key({.frame = 18, .scale = 1.25, .rotation = -1080}),
         key({.frame = 25,
              .x = 40,
              .y = -80,
              .scale = 1.3,
              .rotation = -1160,
              .alpha = 0,
              .tween = false})});
    place(
        *off, "wrench", 2, 19, repairArt::part(art, "socketWrench"),
        {key({.frame = 2, .alpha = 0.4}), key({.frame = 4}), key({.frame = 18, .rotation = -1080}),
         key({.frame = 19, .rotation = -1080, .alpha = 0, .tween = false})});
    library.defineClip<PlayOnceClip>(off);
    // The way back: the bolt arrives from (10, -24), is in its place by frame 7 and is screwed in
    // with three turns in the other direction up to frame 22. The wrench comes on frame 6, just
    // before the bolt is seated, and fades after the last turn.
    auto on = timeline("BoltOn", BOLT_FRAMES);
    place(*on, "bolt", 1, BOLT_FRAMES, repairArt::part(art, "bolt"),
          {key({.frame = 1, .x = 10, .y = -24, .scale = 1.25, .rotation = 30, .alpha = 0.9}),
           key({.frame = 2, .x = 10, .y = -24, .scale = 1.25, .rotation = 30}),
           key({.frame = 7, .scale = 1.2}), key({.frame = 22, .rotation = 1080, .tween = false})});
    place(*on, "wrench", 6, 23, repairArt::part(art, "socketWrench"),
          {key({.frame = 6, .alpha = 0.4}), key({.frame = 8}), key({.frame = 22, .rotation = 1080}),
           key({.frame = 23, .rotation = 1080, .alpha = 0, .tween = false})});
    library.defineClip<PlayOnceClip>(on);
}

// The wheel as the car shows it: frame 1 worn, frame 2 new.
void defineVehicleWheel(rt::SymbolLibrary& library, rt::ArtFiles& art, int n) {
    auto t = timeline("VehicleWheel" + std::to_string(n), 2);
    // The parts are left at their default here, so these wheels carry their own bolts. The
    // close-up leaves them out and places bolts that can move.
    place(*t, "", 1, 1, [&art, n] { return buildWheel(art, n, WheelLook::Worn); });
    place(*t, "", 2, 2, [&art, n] { return buildWheel(art, n, WheelLook::New); });
    library.defineClip(t);
}

// The scale goes on the wheel and not on the holder, so a placement's keys can scale the holder
// from 1. With a key of 0.55, for example, the tyre shows with a radius of 104.5 instead of 190.
Factory closeUp(rt::ArtFiles& art, int n, WheelLook look) {
    return [&art, n, look]() -> std::shared_ptr<rt::DisplayObject> {
        auto holder = std::make_shared<rt::Container>();
        auto wheel = buildWheel(art, n, look, {.bolts = false});
        wheel->setScale(R / tyreRadius(art, n));
        holder->addChild(wheel);
        // Only the children are switched off, so the holder remains the target and a press
        // anywhere on the wheel counts as a press on one object.
        holder->setMouseChildren(false);
        return holder;
    };
}

// The old tyre rolls off to the right, with a wobble as it comes loose.
void defineTyreOff(rt::SymbolLibrary& library, rt::ArtFiles& art, int n) {
    // The keys are relative to the clip's own origin, which defineWork() sets on P. The tyre rests
    // for two frames, rocks to both sides until frame 8, and then moves 780 to the right with 320
    // degrees of turn.
    auto t = timeline("TyreOffClip" + std::to_string(n), TyreOffClip::FRAMES);
    place(*t, "tyre", 1, TyreOffClip::FRAMES, closeUp(art, n, WheelLook::Worn),
          {key({.frame = 1}), key({.frame = 2}), key({.frame = 4, .x = -12, .rotation = -4}),
           key({.frame = 6, .x = 12, .y = -4, .rotation = 5}), key({.frame = 8, .y = -8}),
           key({.frame = 20, .x = 780, .y = 40, .rotation = 320, .tween = false})});
    library.defineClip<TyreOffClip>(t);
}

// One look for every close-up's panel: its picture, drawn for the first wheel, serves the second.
std::shared_ptr<const rt::GraphicsData> panelLook() {
    rt::Graphics g;
    // The dimming rectangle is drawn before a line style is set and so has no outline. The outer
    // ring is drawn after endFill() and so has no filling, which keeps the sky in the window
    // visible.
    g.beginFill(0x2B2B3A, 0.55);
    g.drawRect(0, 0, 1280, 768);
    g.endFill();
    rt::Gradient sky;
    sky.kind = rt::GradientKind::Linear;
    // The gradient runs from the top of the round window to its bottom, y 84 to 684.
    sky.x1 = 0, sky.y1 = P.y - WINDOW, sky.x2 = 0, sky.y2 = P.y + WINDOW;
    sky.stops = {{0, {0xE9F7FF, 1}}, {1, {0x8FD3FF, 1}}};
    g.lineStyle(14, 0xFFFFFF);
    g.beginGradientFill(sky);
    g.drawCircle(P.x, P.y, WINDOW);
    g.endFill();
    g.lineStyle(4, 0x2B2B3A);
    g.drawCircle(P.x, P.y, WINDOW + 8);
    return g.data();
}

rt::SymbolLibrary::Factory panel() {
    // The look is drawn once when panel() is called and captured by the factory, so each container
    // the factory makes refers to the same data.
    return [look = panelLook()]() -> std::shared_ptr<rt::DisplayObject> {
        auto p = std::make_shared<rt::Container>();
        p->graphics().setData(look);
        return p;
    };
}

// Turns the bolts' places in the drawing into points on the stage, with the same factor as
// closeUp(), so they land on the wheel's holes. With a tyre radius of 38 a bolt at (10, -8) comes
// to (690, 344). The back wheel is the model for the close-up of either wheel. A bolt the drawing
// lacks leaves its entry at the initial value.
std::array<rt::Point, Step5Help::BOLTS> boltSpots(rt::ArtFiles& art, int n) {
    auto wheel = repairArt::vehiclePart(art, n, "wheelBack");
    const double z = R / tyreRadius(art, n);
    std::array<rt::Point, Step5Help::BOLTS> spots{};
    for (int i = 0; i < Step5Help::BOLTS; ++i)
        if (auto bolt = wheel->getChildByName("bolt" + std::to_string(i + 1)))
            spots[i] = {P.x + bolt->x() * z, P.y + bolt->y() * z};
    return spots;
}

Factory boltWithAnimation(const rt::SymbolLibrary& library, const char* inner, rt::Point at) {
    // `inner` is captured as a bare pointer, so callers must pass text that lives as long as the
    // factory; the one caller passes string literals.
    return [&library, inner, at]() -> std::shared_ptr<rt::DisplayObject> {
        auto bolt = std::make_shared<rt::Container>();
        bolt->setPosition(at.x, at.y);
        // The bolt head is small; a press near it is meant for it (the order is fixed anyway).
        addPressDisc(*bolt);
        // Added after the press disc and so drawn over it. If the library cannot create the clip,
        // the bolt is still placed, with its disc alone.
        if (auto mc = library.create(inner)) {
            mc->setName("mc");
            bolt->addChild(mc);
        }
        return bolt;
    };
}

// Serves both bolt phases. Each bolt gets a clip "mcN" on the phase's frame, and the wrench in the
// hand goes on last, above them.
void placeBoltPhase(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art, int n,
                    int frame) {
    const bool off = frame == WheelWorkClip::BOLTS_OFF;
    const auto spots = boltSpots(art, n);
    for (int i = 0; i < Step5Help::BOLTS; ++i) {
        const std::string digit = std::to_string(i + 1);
        if (!off) {
            // The seated bolt spans two frames, while its hole and its animated bolt last one. On
            // the first frame it lies beneath the hole; on the next the hole is gone, and the
            // finished wheel shows with all its bolts in place.
            place(t, "seat" + digit, frame, frame + 1,
                  repairArt::part(art, "bolt", spots[i].x, spots[i].y));
            place(t, "k" + digit, frame, frame,
                  repairArt::part(art, "boltHole", spots[i].x, spots[i].y, 1.4));
        }
        place(t, "mc" + digit, frame, frame,
              boltWithAnimation(library, off ? "BoltOff" : "BoltOn", spots[i]));
    }
    place(t, "hands", frame, frame, repairArt::part(art, "handWrench"));
}

void defineWork(rt::SymbolLibrary& library, rt::ArtFiles& art, int n) {
    auto t = timeline("WheelWorkClip" + std::to_string(n), WheelWorkClip::DONE);
    const int boltsOff = WheelWorkClip::BOLTS_OFF, tyreOff = WheelWorkClip::TYRE_OFF,
              newTyre = WheelWorkClip::NEW_TYRE, boltsOn = WheelWorkClip::BOLTS_ON;
    // The panel and the hub stay behind the whole job, from the first bolt to the frame before
    // DONE. The hub comes to light when the old tyre has left. Both must be added first, as later
    // placements lie in front.
    place(*t, "panel", boltsOff, WheelWorkClip::DONE - 1, panel());
    place(*t, "hub", boltsOff, WheelWorkClip::DONE - 1,
          repairArt::part(art, "hub", P.x, P.y, R / 100));
    // The single key has frame 1, ahead of the placement's range, so its position holds for the
    // whole placement whatever frame the phase has.
    place(*t, "wheel", boltsOff, boltsOff, closeUp(art, n, WheelLook::Worn),
          {key({.frame = 1, .x = P.x, .y = P.y})});
    // The hand waits with the pointer on frame 1 and works the bolts on frame 2.
    place(*t, "hands", WheelWorkClip::WAIT, WheelWorkClip::WAIT,
          repairArt::part(art, "handWrench"));
    placeBoltPhase(*t, library, art, n, boltsOff);
    place(*t, "lunzi", tyreOff, tyreOff, library.maker("TyreOffClip" + std::to_string(n)),
          {key({.frame = 1, .x = P.x, .y = P.y})});
    place(*t, "hua", tyreOff, tyreOff, repairArt::part(art, "pullArrow", P.x, P.y, 1.2));
    // The hint shows the pull along the arrow, as it shows the new tyre's way (`DragPathHint`).
    place(*t, "tip", tyreOff, tyreOff, repairArt::hint(library, P.x, P.y + 120));
    // The spot has the radius R, the size closeUp() gives the tyre at scale 1, so the new tyre
    // fills it exactly when it is set on P at full size.
    place(*t, "weizhi", newTyre, newTyre, [] {
        auto spot = std::make_shared<rt::Container>();
        spot->graphics().lineStyle(6, 0xFFFFFF, 0.9);
        spot->graphics().beginFill(0xFFF3A6, 0.35);
        spot->graphics().drawCircle(P.x, P.y, R);
        spot->graphics().endFill();
        return spot;
    });
    place(*t, "lunzi2", newTyre, newTyre, closeUp(art, n, WheelLook::New),
          {key({.frame = 1, .x = NEW_TYRE_REST.x, .y = NEW_TYRE_REST.y, .scale = 0.55})});
    place(*t, "tip", newTyre, newTyre,
          repairArt::hint(library, NEW_TYRE_REST.x, NEW_TYRE_REST.y + 40));
    // Lasts one frame longer than the bolt phase, as the seated bolts do, so wheel and bolts are
    // seen together after the last bolt.
    place(*t, "wheelNew", boltsOn, boltsOn + 1, closeUp(art, n, WheelLook::New),
          {key({.frame = 1, .x = P.x, .y = P.y})});
    placeBoltPhase(*t, library, art, n, boltsOn);
    library.defineClip<WheelWorkClip>(t);
}

// Puts the car on frame n with its two wheels as separate clips, since the drawing's own wheels
// cannot change from worn to new.
void placeVehicle(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art, int n) {
    // Built only to read where the wheels sit; the vehicle on the stage is made afresh by the
    // factory.
    auto probe = buildVehicle(art, n);
    place(t, "car", n, n, [&art, n]() -> std::shared_ptr<rt::DisplayObject> {
        auto car = buildVehicle(art, n);
        car->setPosition(CAR.x, CAR.y);
        for (const char* own : {"wheelBack", "wheelFront"})
            if (auto w = car->getChildByName(own))
                w->setVisible(false);
        car->setMouseEnabled(false);
        car->setMouseChildren(false);
        return car;
    });
    const std::array<const char*, 2> wheels{"wheelBack", "wheelFront"};
    for (int i = 0; i < 2; ++i) {
        auto w = probe->getChildByName(wheels[i]);
        // The car is placed unscaled, so a wheel's stage position is just CAR plus its place in
        // the drawing. If the drawing lacks the wheel, the car's own position is used. Number 1 is
        // the back wheel and number 2 the front one.
        const rt::Point at{CAR.x + (w ? w->x() : 0), CAR.y + (w ? w->y() : 0)};
        const double r = tyreRadius(art, n);
        const std::string digit = std::to_string(i + 1);
        place(t, "a" + digit, n, n, [&library, n, at]() -> std::shared_ptr<rt::DisplayObject> {
            auto wheel = library.createAs<rt::Clip>("VehicleWheel" + std::to_string(n));
            if (wheel) {
                wheel->setPosition(at.x, at.y);
                addPressDisc(*wheel);
            }
            return wheel;
        });
        // The hint stands 66 below the tyre's lower edge, so it keeps clear of large tyres and
        // small ones alike; a radius of 38 puts it 104 below the hub.
        place(t, "tip" + digit, n, n, repairArt::hint(library, at.x, at.y + r + 66, 0, 0.75));
    }
}

void defineWrenchBadge(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = timeline("WrenchBadge", 1);
    // The offset from the start button is part of the badge's own drawing, so the scene places the
    // badge without keys.
    place(*t, "", 1, 1, repairArt::part(art, "handWrench", START.x - 40, START.y + 36, 0.62, 0));
    library.defineClip<PassiveClip>(t);
}

}  // namespace

void defineWheelSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineBoltClips(library, art);
    defineWrenchBadge(library, art);
    auto scene = timeline("WheelChangeClip", kVehicleCount);
    place(*scene, "", 1, kVehicleCount, library.maker("WashBay"));
    // The first three calls define symbols of their own for vehicle n; only placeVehicle() writes
    // to the shared scene, on frame n.
    for (int n = 1; n <= kVehicleCount; ++n) {
        defineVehicleWheel(library, art, n);
        defineTyreOff(library, art, n);
        defineWork(library, art, n);
        placeVehicle(*scene, library, art, n);
    }
    place(*scene, "aaa", 1, kVehicleCount, [&library]() -> std::shared_ptr<rt::DisplayObject> {
        auto button = library.create("StartButton");
        if (button)
            button->setPosition(START.x, START.y);
        return button;
    });
    place(*scene, "", 1, kVehicleCount, library.maker("WrenchBadge"));
    place(*scene, "tip", 1, kVehicleCount, repairArt::hint(library, START.x, START.y + 140));
    // The work clip's close-up covers the whole scene.
    for (int n = 1; n <= kVehicleCount; ++n)
        place(*scene, "mc", n, n, library.maker("WheelWorkClip" + std::to_string(n)));
    library.defineClip<WheelChangeClip>(scene);
}

}  // namespace sudrovan
