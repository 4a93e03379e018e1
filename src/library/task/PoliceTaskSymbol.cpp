/*
 * Lays out the radio repair as one long timeline whose parts are tied together by frame numbers.
 * The vehicle arrives by frame 22, a bubble with a broken radio opens, and the picture turns from
 * bad to good at frame 45. A power badge, sound waves and a siren badge follow, then the lights
 * flash and a star takes the radio's place. Since neighbouring placements meet at shared frames,
 * moving one stage means moving those around it. The two badges are shared symbols that must be
 * defined under the names the scene asks for.
 */
#include "library/task/PoliceTaskSymbol.h"
#include "library/kit/game/ArtPart.h"

#include "library/kit/task/TaskArt.h"
#include "library/kit/task/TaskSymbols.h"
#include "scenes/TaskDragTapScene.h"

namespace sudrovan {

namespace {

using taskArt::at;
using taskArt::JOBS;
using taskArt::part;
using taskArt::TOOLS;

constexpr int LAST = TaskDragTapScene::FRAMES;
constexpr double CAR_X = 760, CAR_Y = 505, CAR_SCALE = 0.72;
constexpr double RADIO_X = 760, RADIO_Y = 215;
constexpr double BOX_X = 230, BOX_Y = 570;
constexpr double BADGE_X = 1010, BADGE_Y = 190;

// The light bar glows red and blue in turn from `from` to `to`.
void flashing(rt::Timeline& t, rt::ArtFiles& art, rt::Point siren, int from, int to) {
    // With `from` at 71, red runs 71 to 74 and blue 75 to 78, then red starts again at 79. A glow
    // is added when its four frames fit whole, so a short rest at the end stays dark.
    for (int f = from; f + 3 <= to; f += 8) {
        t.placements.push_back(
            {"", f, f + 3, at(part(art, JOBS, "glowRed"), siren.x - 16, siren.y), {}});
        if (f + 7 <= to)
            t.placements.push_back(
                {"", f + 4, f + 7, at(part(art, JOBS, "glowBlue"), siren.x + 16, siren.y), {}});
    }
}

}  // namespace

void definePoliceTaskParts(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineBadge(library, art, "BadgePower", JOBS, "iconPower");
    defineBadge(library, art, "BadgeSiren", JOBS, "iconSiren");
}

std::string definePoliceTask(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo) {
    const std::string name = "TaskDragTapScene" + std::to_string(petNo);
    const rt::Point sirenAt = taskArt::vehiclePart(art, petNo, "siren");
    // The car's scale applies to the offset as well: 10 picture units above the siren become 7.2
    // on the stage.
    const rt::Point siren{CAR_X + CAR_SCALE * sirenAt.x, CAR_Y + CAR_SCALE * (sirenAt.y - 10)};
    auto t = taskArt::timeline(name, LAST);
    auto& p = t->placements;
    p.push_back({"bg", 1, LAST, stillArt(part(art, JOBS, "street")), {}});
    // The vehicle drives up and stops under where the bubble will open.
    p.push_back({"",
                 1,
                 LAST,
                 taskArt::vehicleAt(art, petNo, CAR_X, CAR_Y, CAR_SCALE),
                 {key({.frame = 1, .x = -320, .y = CAR_Y, .scale = CAR_SCALE}),
                  key({.frame = 18, .x = CAR_X + 14, .y = CAR_Y, .scale = CAR_SCALE}),
                  key({.frame = 22, .x = CAR_X, .y = CAR_Y, .scale = CAR_SCALE, .tween = false})}});
    // The bubble and the radio share these keys, so they open, hold and close as one. They grow
    // from a point 90 units lower, overshoot to 1.1 at 28 and settle by 31, then fold back down
    // between 96 and 104.
    const std::vector<rt::Keyframe> pop{
        key({.frame = 22, .x = RADIO_X, .y = RADIO_Y + 90, .scale = 0}),
        key({.frame = 28, .x = RADIO_X, .y = RADIO_Y, .scale = 1.1}),
        key({.frame = 31, .x = RADIO_X, .y = RADIO_Y}),
        key({.frame = 96, .x = RADIO_X, .y = RADIO_Y}),
        key({.frame = 104, .x = RADIO_X, .y = RADIO_Y + 90, .scale = 0, .tween = false})};
    p.push_back({"", 22, 104, part(art, JOBS, "callout"), pop});
    p.push_back({"hit", 22, 104, part(art, JOBS, "radio"), pop});
    // The screen crackles until it is mended, then shows a clear signal.
    std::vector<rt::Keyframe> shake;
    // Nine keys, two frames apart, swing the screen 3 units to each side of its place: 28 divides
    // by 4 and gives x 729, 30 doesn't and gives 735.
    for (int f = 28; f <= 44; f += 2)
        shake.push_back(key({.frame = f, .x = RADIO_X - 28 + (f % 4 ? 3 : -3), .y = RADIO_Y}));
    p.push_back({"", 28, 44, part(art, JOBS, "screenBad"), shake});
    // Takes over on the frame after the bad screen ends, at 732, the middle of the shaking. The
    // keys at 96 and 104 repeat the radio's timing; without them the screen would hang in the air
    // as the bubble closes.
    p.push_back(
        {"",
         45,
         104,
         part(art, JOBS, "screenGood"),
         {key({.frame = 45, .x = RADIO_X - 28, .y = RADIO_Y}),
          key({.frame = 96, .x = RADIO_X - 28, .y = RADIO_Y}),
          key({.frame = 104, .x = RADIO_X - 28, .y = RADIO_Y + 90, .scale = 0, .tween = false})}});
    // The warning pops up just after the bubble has opened and leaves with the bad screen at 44.
    p.push_back({"",
                 30,
                 44,
                 part(art, JOBS, "warning"),
                 {key({.frame = 30, .x = RADIO_X + 100, .y = RADIO_Y - 100, .scale = 0}),
                  key({.frame = 33, .x = RADIO_X + 100, .y = RADIO_Y - 100, .scale = 1.2}),
                  key({.frame = 36, .x = RADIO_X + 100, .y = RADIO_Y - 100, .tween = false})}});
    // The toolbox with its screwdriver, the hint beside it and the arrow at the radio.
    p.push_back({"", 1, LAST, at(part(art, JOBS, "groundShadow"), BOX_X, BOX_Y + 52), {}});
    p.push_back(
        {"aa", 1, LAST, taskArt::pressable(at(part(art, JOBS, "toolbox"), BOX_X, BOX_Y)), {}});
    // Both hints stand on frame 41 alone, one by the toolbox and one pointing at the radio, so
    // they are gone when the sparks start at 42.
    p.push_back({"tip", 41, 41, at(library.maker("Tip"), BOX_X + 150, BOX_Y + 40), {}});
    p.push_back({"tip2", 41, 41, at(library.maker("ArrowRight"), RADIO_X - 200, RADIO_Y), {}});
    // Sparks as the screwdriver mends the radio.
    for (int i = 0; i < 3; ++i)
        p.push_back({"",
                     42,
                     46,
                     part(art, TOOLS, "sparkle"),
                     {key({.frame = 42,
                           .x = RADIO_X - 30 + 40 * i,
                           .y = RADIO_Y - 20 + 12 * (i % 2),
                           .scale = 0.3}),
                      key({.frame = 46,
                           .x = RADIO_X - 40 + 50 * i,
                           .y = RADIO_Y - 50,
                           .scale = 1.2,
                           .rotation = 90,
                           .alpha = 0})}});
    // Switched on: the radio talks; then the lights go.
    p.push_back(
        {"a", 45, 69, taskArt::pressable(at(library.maker("BadgePower"), BADGE_X, BADGE_Y)), {}});
    // The hint shows on the badge's first frame alone, while the badge itself stays until 69.
    p.push_back({"", 45, 45, at(library.maker("Tip"), BADGE_X, BADGE_Y + 140), {}});
    for (int w = 0; w < 3; ++w) {
        // The waves start at 47, 54 and 61 and last ten frames each, so the next one sets out
        // before the last has faded. The third ends at 71, where the flashing begins.
        const int from = 47 + 7 * w;
        p.push_back({"",
                     from,
                     from + 10,
                     part(art, JOBS, "waves"),
                     {key({.frame = from, .x = RADIO_X + 110, .y = RADIO_Y - 10, .scale = 0.6}),
                      key({.frame = from + 10,
                           .x = RADIO_X + 160,
                           .y = RADIO_Y - 10,
                           .scale = 1.2,
                           .alpha = 0})}});
    }
    // This second "a" takes the power badge's place on the frame after that one ends, so the two
    // never stand together.
    p.push_back(
        {"a", 70, 70, taskArt::pressable(at(library.maker("BadgeSiren"), BADGE_X, BADGE_Y)), {}});
    p.push_back({"", 70, 70, at(library.maker("Tip"), BADGE_X, BADGE_Y + 140), {}});
    flashing(*t, art, siren, 71, LAST);
    // The star starts growing at 98, while the radio is shrinking away, and fills the same spot.
    // LAST must lie beyond 102 for the keys to stay in order.
    p.push_back({"",
                 98,
                 LAST,
                 at(part(art, JOBS, "bigStar"), RADIO_X, RADIO_Y),
                 {key({.frame = 98, .x = RADIO_X, .y = RADIO_Y, .scale = 0}),
                  key({.frame = 102, .x = RADIO_X, .y = RADIO_Y, .scale = 1.2, .rotation = 20}),
                  key({.frame = LAST, .x = RADIO_X, .y = RADIO_Y, .tween = false})}});
    // It rests at 210, 508, above the toolbox's centre, and spans the whole timeline under its own
    // name, apart from the box.
    p.push_back(
        {"gensui2", 1, LAST, at(part(art, JOBS, "screwdriver"), BOX_X - 20, BOX_Y - 62), {}});
    library.defineClip<TaskDragTapScene>(t);
    return name;
}

}  // namespace sudrovan
