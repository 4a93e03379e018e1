/*
 * Lays out the loading scene for a medical vehicle as one long timeline: the back opens, the load
 * goes in, the door shuts, then lights, a heart and sparkles follow. Nearly all the geometry at
 * the rear comes from one rectangle per vehicle, given in the vehicle's own picture and turned
 * into stage units by the car's place and scale. The opening, the door and the load inside are all
 * sized from it, so they fit either vehicle. The door badge is a shared symbol, which the scene
 * fetches from the library by name.
 */
#include "library/task/MedicalTaskSymbol.h"
#include "library/kit/game/ArtPart.h"

#include "library/kit/task/TaskArt.h"
#include "library/kit/task/TaskSymbols.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "scenes/TaskTapDragScene.h"

namespace sudrovan {

namespace {

using taskArt::at;
using taskArt::JOBS;
using taskArt::part;
using taskArt::TOOLS;

constexpr int LAST = TaskTapDragScene::FRAMES;
constexpr double CAR_X = 720, CAR_Y = 505, CAR_SCALE = 0.8;
constexpr double LOAD_X = 210, LOAD_Y = 560;

// What goes in and where its back opens, in the vehicle's own picture.
struct Load {
    const char* part;
    // In the picture's units, with x and y as the top left corner; the negative x puts it left of
    // the vehicle's origin.
    rt::Rect opening;
};

// Vehicle 7 gets the stretcher and the tall opening; any other number gets the bag and the low
// one.
Load loadOf(int petNo) {
    // The ambulance's box body opens tall; the doctor's car has a low tailgate.
    if (petNo == 7)
        return {"stretcher", {-338, -140, 130, 200}};
    return {"medBag", {-332, -70, 100, 118}};
}

rt::SymbolLibrary::Factory opening(rt::ArtFiles& art, rt::Rect r) {
    return [make = part(art, JOBS, "rearOpen"), r] {
        auto o = make();
        o->setPosition(CAR_X + CAR_SCALE * r.x, CAR_Y + CAR_SCALE * r.y);
        // The two scales differ so that the drawing, taken as 100 units a side, fills the
        // rectangle. For the stretcher's 130 by 200 opening they are 0.8 * 1.3 = 1.04 across and
        // 0.8 * 2 = 1.6 down.
        o->setScaleX(CAR_SCALE * r.width / 100);
        o->setScaleY(CAR_SCALE * r.height / 100);
        return o;
    };
}

}  // namespace

void defineMedicalTaskParts(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineBadge(library, art, "BadgeDoor", JOBS, "iconDoor");
}

std::string defineMedicalTask(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo) {
    const std::string name = "TaskTapDragScene" + std::to_string(petNo);
    const Load load = loadOf(petNo);
    const rt::Rect o = load.opening;
    // The hinge is the opening's left edge. For vehicle 7 it is 720 - 0.8 * 338 = 449.6, and the
    // middle is 505 + 0.8 * (-140 + 100) = 473.
    const double hingeX = CAR_X + CAR_SCALE * o.x, midY = CAR_Y + CAR_SCALE * (o.y + o.height / 2);
    // The door drawing is taken as 210 units high, so a 200 unit opening gives about 0.76.
    const double doorScaleY = CAR_SCALE * o.height / 210;
    const rt::Point sirenAt = taskArt::vehiclePart(art, petNo, "siren");
    // The 10 is taken off before scaling, so the glow sits 8 stage units above the siren's own
    // point.
    const rt::Point siren{CAR_X + CAR_SCALE * sirenAt.x, CAR_Y + CAR_SCALE * (sirenAt.y - 10)};
    auto t = taskArt::timeline(name, LAST);
    auto& p = t->placements;
    p.push_back({"bg", 1, LAST, stillArt(part(art, JOBS, "street")), {}});
    p.push_back({"", 1, LAST, taskArt::vehicleAt(art, petNo, CAR_X, CAR_Y, CAR_SCALE), {}});
    // Open from frame 2 to the door shutting on 6 to 10.
    p.push_back({"hit", 2, 10, opening(art, o), {}});
    // The load as seen inside: centred across the opening, a little below its middle, and scaled
    // to the opening's width. The stretcher comes to 0.8 * 130 / 260 = 0.4.
    p.push_back({"",
                 4,
                 10,
                 at(part(art, JOBS, load.part), hingeX + CAR_SCALE * o.width / 2,
                    midY + CAR_SCALE * o.height * 0.2, CAR_SCALE * o.width / 260),
                 {}});
    // The door swings by its width alone: the height stays fixed while scaleX runs from wide open
    // to nearly edge-on, so it needs its own scales in place of the single one key takes.
    auto door = [&](int frame, double open, bool tween = true) {
        rt::Keyframe k = key({.frame = frame, .x = hingeX, .y = midY, .tween = tween});
        k.scaleX = open;
        k.scaleY = doorScaleY;
        return k;
    };
    // Half open at 2, wide at 3, held to 6, then narrowed to 0.05 at 10. The opening and the load
    // inside also end at 10, so from frame 11 the vehicle's own drawing shows there.
    p.push_back({"",
                 2,
                 10,
                 part(art, JOBS, "doorPanel"),
                 {door(2, 0.5), door(3, 1), door(6, 1), door(10, 0.05, false)}});
    // The load waits on the pavement with its shadow; the hints point it in.
    p.push_back({"aa_shadow",
                 1,
                 TaskTapDragScene::DRAG,
                 at(part(art, JOBS, "groundShadow"), LOAD_X, LOAD_Y + 70),
                 {}});
    p.push_back(
        {"aa", 1, LAST, taskArt::pressable(at(part(art, JOBS, load.part), LOAD_X, LOAD_Y)), {}});
    p.push_back({"tip", 3, 3, at(library.maker("Tip"), LOAD_X + 150, LOAD_Y + 70), {}});
    p.push_back({"tip2", 3, 3, at(library.maker("ArrowRight"), hingeX - 120, midY), {}});
    // The door badge: once to open, once to shut.
    const double badgeX = hingeX + 20, badgeY = 190;
    p.push_back(
        {"a", 1, 1, taskArt::pressable(at(library.maker("BadgeDoor"), badgeX, badgeY)), {}});
    // The same name and place as on frame 1; the two spans don't overlap, so a frame has at most
    // one "a".
    p.push_back(
        {"a", 5, 5, taskArt::pressable(at(library.maker("BadgeDoor"), badgeX, badgeY)), {}});
    for (int f : {1, 5})
        p.push_back({"", f, f, at(library.maker("Tip"), badgeX + 130, badgeY + 40), {}});
    // Each turn takes eight frames: red on 11 to 14, blue on 15 to 18, red again from 19. A glow
    // that would run past the last frame is left out, not cut short.
    for (int f = 11; f + 3 <= LAST; f += 8) {
        p.push_back({"", f, f + 3, at(part(art, JOBS, "glowRed"), siren.x - 16, siren.y), {}});
        if (f + 7 <= LAST)
            p.push_back(
                {"", f + 4, f + 7, at(part(art, JOBS, "glowBlue"), siren.x + 16, siren.y), {}});
    }
    // The heart pops up past its full size, settles by 23 and swells once more at 31. The keys
    // stay in order as long as LAST is beyond 31.
    p.push_back({"",
                 14,
                 LAST,
                 part(art, JOBS, "heart"),
                 {key({.frame = 14, .x = CAR_X, .y = CAR_Y - 230, .scale = 0}),
                  key({.frame = 19, .x = CAR_X, .y = CAR_Y - 240, .scale = 1.25}),
                  key({.frame = 23, .x = CAR_X, .y = CAR_Y - 235}),
                  key({.frame = 31, .x = CAR_X, .y = CAR_Y - 235, .scale = 1.1}),
                  key({.frame = LAST, .x = CAR_X, .y = CAR_Y - 235, .tween = false})}});
    // The sparkles start three frames apart, at 16, 19 and 22, and drift outwards: the outer two
    // begin 90 units from the car's centre and end 110 away.
    for (int i = 0; i < 3; ++i)
        p.push_back({"",
                     16 + 3 * i,
                     LAST,
                     part(art, TOOLS, "sparkle"),
                     {key({.frame = 16 + 3 * i,
                           .x = CAR_X - 90 + 90 * i,
                           .y = CAR_Y - 300 + 20 * (i % 2),
                           .scale = 0.2}),
                      key({.frame = 22 + 3 * i,
                           .x = CAR_X - 110 + 110 * i,
                           .y = CAR_Y - 320,
                           .rotation = 90}),
                      key({.frame = LAST,
                           .x = CAR_X - 110 + 110 * i,
                           .y = CAR_Y - 320,
                           .scale = 0.8,
                           .rotation = 180,
                           .alpha = 0.6,
                           .tween = false})}});
    library.defineClip<TaskTapDragScene>(t);
    return name;
}

}  // namespace sudrovan
