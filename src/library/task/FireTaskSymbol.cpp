/*
 * Builds the timelines of the burning-house scene from drawn parts and library symbols. One step
 * defines the shared symbols under fixed names: a fire that dwindles over 25 frames, a water bar,
 * and two tools with their badges. The other step lays out one three-frame scene for a vehicle and
 * asks the library for those symbols by name, so a name changed in one step must change in the
 * other. The vehicle number decides which car is drawn and, through one small table, which tool
 * and badge go with it.
 */
#include "library/task/FireTaskSymbol.h"
#include "library/kit/game/ArtPart.h"

#include <array>

#include "library/kit/task/TaskArt.h"
#include "library/kit/task/TaskSymbols.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "scenes/TaskShowerRubScene.h"

namespace sudrovan {

namespace {

using taskArt::at;
using taskArt::JOBS;
using taskArt::part;
using taskArt::timeline;

// The flame stops one frame short of this and the soot, steam and wet shine run up to it, so a new
// length moves the burnt-out look too. The fixed keys at frames 16 and 22 must stay below it.
constexpr int AREA_FRAMES = 25;
constexpr double HOUSE_X = 960, HOUSE_Y = 560;
constexpr double CAR_X = 330, CAR_Y = 515, CAR_SCALE = 0.55;
constexpr double BADGE_X = 130, BADGE_Y = 195;

struct Fire {
    const char* name;
    double x, y;  // from the house's origin
    double size;
};
// The offsets are added to the house's place, so moving the house takes the fires along: "hita"
// lands at 960 - 85 = 875 and 560 - 130 = 430, at 0.9 of its drawn size.
constexpr std::array<Fire, 6> FIRES{{{"hita", -85, -130, 0.9},
                                     {"hitb", 85, -130, 0.9},
                                     {"hitc", -105, -250, 0.8},
                                     {"hitd", 45, -300, 0.85},
                                     {"hite", 100, -378, 0.7},
                                     {"hitf", 190, -6, 0.8}}};

// A tool with its idle look and its spraying look, and the badge that hands it out.
struct FireTool {
    const char* symbol;
    const char* tool;
    const char* spray;
    const char* badge;
    const char* icon;
};
// The order matters: toolFor picks by position, hose first and extinguisher second.
constexpr std::array<FireTool, 2> TOOLS_BY_KIND{
    {{"HoseNozzle", "nozzle", "waterJet", "BadgeNozzle", "iconNozzle"},
     {"Extinguisher", "extinguisher", "foamCloud", "BadgeExtinguisher", "iconExtinguisher"}}};

// Makes a part fully transparent but leaves it in the display list. If the wrapped factory gives
// nothing, that null is passed on untouched.
rt::SymbolLibrary::Factory invisible(rt::SymbolLibrary::Factory make) {
    return [make = std::move(make)] {
        auto o = make();
        if (o)
            o->setAlpha(0);
        return o;
    };
}

void defineFireArea(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto flicker = timeline("FlameFlicker", 8);
    // The flame swells by 6% and leans 3 degrees by frame 4, then swings to 2 degrees the other
    // way by frame 8.
    flicker->placements.push_back(
        {"",
         1,
         8,
         part(art, JOBS, "flame"),
         {key({.frame = 1}), key({.frame = 4, .scale = 1.06, .rotation = 3}),
          key({.frame = 8, .rotation = -2, .tween = false})}});
    library.defineClip(flicker);
    // Frame 1 a big fire, frame 25 only a wet, sooty spot with a wisp of steam.
    auto t = timeline("FireArea", AREA_FRAMES);
    t->placements.push_back({"", 1, AREA_FRAMES, invisible(part(art, JOBS, "fireZone")), {}});
    // The soot fades in and spreads as the flame shrinks, so the spot isn't bare when the fire is
    // out.
    t->placements.push_back(
        {"",
         1,
         AREA_FRAMES,
         part(art, JOBS, "sootMark"),
         {key({.frame = 1, .scale = 0.6, .alpha = 0}), key({.frame = AREA_FRAMES})}});
    t->placements.push_back(
        {"",
         1,
         22,
         part(art, JOBS, "fireGlow"),
         {key({.frame = 1, .scale = 1.1}), key({.frame = 22, .scale = 0.5, .alpha = 0})}});
    // This placement ends at frame 24, which is what leaves the last frame without a flame. The
    // keys here do the shrinking, from 1.15 down to 0.15; the leaning comes from the nested clip's
    // own keys.
    t->placements.push_back({"",
                             1,
                             AREA_FRAMES - 1,
                             library.maker("FlameFlicker"),
                             {key({.frame = 1, .scale = 1.15}),
                              key({.frame = AREA_FRAMES - 1, .scale = 0.15, .alpha = 0.4})}});
    // Steam starts at frame 6, while the fire still burns, is strongest at 16 and has drifted 40
    // units up by the end.
    t->placements.push_back(
        {"",
         6,
         AREA_FRAMES,
         part(art, JOBS, "steamPuff"),
         {key({.frame = 6, .scale = 0.5, .alpha = 0}), key({.frame = 16, .y = -16}),
          key({.frame = AREA_FRAMES, .y = -40, .scale = 0.7, .alpha = 0.6})}});
    t->placements.push_back({"", AREA_FRAMES, AREA_FRAMES, part(art, JOBS, "wetShine"), {}});
    library.defineClip<taskArt::StillClip>(t);

    auto bar = timeline("WaterBar", 1);
    bar->placements.push_back({"back", 1, 1, part(art, JOBS, "waterBarBack"), {}});
    bar->placements.push_back({"mcMask", 1, 1, part(art, JOBS, "waterBarFill"), {}});
    bar->placements.push_back({"", 1, 1, at(part(art, JOBS, "waterDrop"), 268, 0, 0.9), {}});
    library.defineClip(bar);

    for (const FireTool& tool : TOOLS_BY_KIND) {
        auto looks = timeline(tool.symbol, 2);
        // The tool spans both frames and the spray covers the second alone, so frame 2 shows the
        // tool with its jet and frame 1 the tool at rest.
        looks->placements.push_back({"", 1, 2, part(art, JOBS, tool.tool), {}});
        looks->placements.push_back({"", 2, 2, part(art, JOBS, tool.spray), {}});
        library.defineClip<taskArt::StillClip>(looks);
        defineBadge(library, art, tool.badge, JOBS, tool.icon);
    }
}

// The fire engines carry a hose; the chief's car an extinguisher.
const FireTool& toolFor(int petNo) {
    // Vehicle 5 takes the second entry; any other number falls back to the hose.
    return TOOLS_BY_KIND[petNo == 5 ? 1 : 0];
}

}  // namespace

void defineFireTaskParts(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineFireArea(library, art);
}

std::string defineFireTask(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo) {
    // The number keeps the vehicles' scenes apart in the library: 5 gives "TaskShowerRubScene5".
    const std::string name = "TaskShowerRubScene" + std::to_string(petNo);
    auto t = timeline(name, 3);
    t->placements.push_back({"bg", 1, 3, stillArt(part(art, JOBS, "street")), {}});
    t->placements.push_back({"house", 1, 3, at(part(art, JOBS, "house"), HOUSE_X, HOUSE_Y), {}});
    for (const Fire& f : FIRES)
        t->placements.push_back(
            {f.name,
             1,
             3,
             at(library.maker("FireArea"), HOUSE_X + f.x, HOUSE_Y + f.y, f.size),
             {}});
    t->placements.push_back({"",
                             1,
                             3,
                             [&art, petNo] {
                                 // The factory holds the art files by reference and the number by
                                 // value, so the art files must live as long as this scene can
                                 // still be created.
                                 auto car = buildVehicle(art, petNo);
                                 car->setPosition(CAR_X, CAR_Y);
                                 car->setScale(CAR_SCALE);
                                 // The car is scenery: with the mouse off for it and its children,
                                 // it can't take a press meant for something else.
                                 car->setMouseEnabled(false);
                                 car->setMouseChildren(false);
                                 return car;
                             },
                             {}});
    // The badge and its hint stand on frame 1 alone, the hint 140 units below, so leaving that
    // frame takes both away.
    t->placements.push_back(
        {"a", 1, 1, at(library.maker(toolFor(petNo).badge), BADGE_X, BADGE_Y), {}});
    t->placements.push_back({"", 1, 1, at(library.maker("Tip"), BADGE_X, BADGE_Y + 140), {}});
    t->placements.push_back({"loading", 1, 3, at(library.maker("WaterBar"), 515, 60), {}});
    // The star belongs to frame 3, the last, up and to the left of the house at 630, 230.
    t->placements.push_back(
        {"", 3, 3, at(part(art, JOBS, "bigStar"), HOUSE_X - 330, HOUSE_Y - 330, 1.2), {}});
    t->placements.push_back(
        {"gensui", 1, 3, at(library.maker(toolFor(petNo).symbol), CAR_X + 260, CAR_Y - 40), {}});
    library.defineClip<TaskShowerRubScene>(t);
    return name;
}

}  // namespace sudrovan
