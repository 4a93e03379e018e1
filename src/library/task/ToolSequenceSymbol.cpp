#include "library/task/ToolSequenceSymbol.h"

#include <array>
#include <optional>

#include "library/kit/game/PressDisc.h"
#include "library/kit/task/TaskArt.h"
#include "library/kit/task/TaskSymbols.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/task/RepairSpots.h"
#include "scenes/ToolSequenceClip.h"
#include "webgame/DataVo.h"

namespace sudrovan {

namespace {

using taskArt::at;
using taskArt::part;
using taskArt::TOOLS;

// The vehicle stands here; its parts are found from this origin and scale.
constexpr double VX = 660, VY = 420, S = 0.82;
constexpr double BADGE_X = 150, BADGE_Y = 390;
// The patch of rust on the body side, between the wheels, where the vehicle leaves room.
constexpr double PATCH_X = VX + S * 10, PATCH_Y = VY + S * 28;
// The fuel filler, behind the rear door, likewise.
constexpr double FILLER_X = VX - S * 150, FILLER_Y = VY - S * 12;
constexpr double CAN_X = 250, CAN_Y = 600;
// The patch's and the filler's size on the stage: what must find room on the body.
// The rust and the primer are drawn smaller than the art so that they fit between a vehicle's
// emblems; the zone a child rubs stays the art's size.
constexpr double PATCH_SCALE = 0.66;
constexpr double PATCH_W = 190 * PATCH_SCALE, PATCH_H = 104 * PATCH_SCALE, FILLER_SIZE = 100;

// Takes a point measured from the vehicle's centre, in the vehicle's own unscaled pixels. For
// example (-230, -20) becomes (660 - 188.6, 420 - 16.4), which is (471.4, 403.6).
rt::Point onVehicle(double x, double y) {
    return {VX + S * x, VY + S * y};
}

// Each vehicle's patch and filler spots, found the first time that vehicle is repaired.
class SpotTable {
  public:
    explicit SpotTable(rt::ArtFiles& art) : m_art(art) {}
    // How far vehicle `petNo`'s patch (or filler) stands from the drawing's usual spot, on stage.
    rt::Point shift(int petNo, bool filler) {
        auto& found = m_spots[static_cast<size_t>(vehicleInfo(petNo).petNo - 1)];
        if (!found)
            found = repairSpots(m_art, vehicleInfo(petNo).petNo, {PATCH_W / S, PATCH_H / S},
                                {FILLER_SIZE / S, FILLER_SIZE / S});
        const rt::Point at = onVehicle(filler ? found->filler.x : found->patch.x,
                                       filler ? found->filler.y : found->patch.y);
        return filler ? rt::Point{at.x - FILLER_X, at.y - FILLER_Y}
                      : rt::Point{at.x - PATCH_X, at.y - PATCH_Y};
    }

  private:
    rt::ArtFiles& m_art;
    std::array<std::optional<RepairSpots>, kVehicleCount> m_spots;
};
using Spots = std::shared_ptr<SpotTable>;

// `make`'s object moved by the chosen vehicle's shift, made once where it stands.
rt::SymbolLibrary::Factory shifted(rt::SymbolLibrary::Factory make, Spots spots, bool filler) {
    return [make = std::move(make), spots, filler]() -> std::shared_ptr<rt::DisplayObject> {
        auto o = make();
        if (!o)
            return o;
        const rt::Point d = spots->shift(DataVo::petNo, filler);
        o->setPosition(o->x() + d.x, o->y() + d.y);
        return o;
    };
}

// The same for a placement whose keyframes move it: the drawing sits shifted inside a holder
// that the keyframes move.
rt::SymbolLibrary::Factory shiftedInside(rt::SymbolLibrary::Factory make, Spots spots,
                                         bool filler) {
    return [make = std::move(make), spots, filler]() -> std::shared_ptr<rt::DisplayObject> {
        auto holder = std::make_shared<rt::Container>();
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
        if (auto o = make()) {
            const rt::Point d = spots->shift(DataVo::petNo, filler);
            o->setPosition(d.x, d.y);
            holder->addChild(o);
        }
        return holder;
    };
}

// A placement that stands on vehicle N's wheel, N being the vehicle chosen when it is created.
rt::SymbolLibrary::Factory onWheel(rt::SymbolLibrary::Factory make,
                                   std::shared_ptr<const std::array<taskArt::Wheels, 8>> wheels,
                                   bool front) {
    // DataVo::petNo is read when the placement is made, not when the timeline is defined, so one
    // definition serves whichever vehicle is chosen by then. The lambda shares ownership of the
    // wheel table, which therefore outlives wheelNuts.
    return [make = std::move(make), wheels, front]() -> std::shared_ptr<rt::DisplayObject> {
        auto o = make();
        if (!o)
            return o;
        // Going through vehicleInfo first turns a number outside 1 to 8 into vehicle 1, which
        // keeps the index inside the table.
        const auto& w = (*wheels)[vehicleInfo(DataVo::petNo).petNo - 1];
        const rt::Point p = onVehicle(front ? w.front.x : w.back.x, front ? w.front.y : w.back.y);
        o->setPosition(p.x, p.y);
        return o;
    };
}

// Both placements last a single frame. The tip hangs 140 px below the badge and leaves together
// with it.
void badge(rt::Timeline& t, const rt::SymbolLibrary& library, const char* symbol, int frame) {
    t.placements.push_back({"aa", frame, frame, at(library.maker(symbol), BADGE_X, BADGE_Y), {}});
    t.placements.push_back(
        {"", frame, frame, at(library.maker("Tip"), BADGE_X, BADGE_Y + 140), {}});
}

// A puff that blows up and fades while the rub walks over its frames.
void puff(rt::Timeline& t, rt::ArtFiles& art, const Spots& spots, int from, double dx, double dy) {
    t.placements.push_back(
        {"",
         from,
         from + 6,
         shiftedInside(part(art, TOOLS, "dust"), spots, false),
         {key({.frame = from, .x = PATCH_X + dx, .y = PATCH_Y + dy, .scale = 0.6}),
          key({.frame = from + 6,
               .x = PATCH_X + dx,
               .y = PATCH_Y + dy - 24,
               .scale = 1.2,
               .alpha = 0})}});
}

void rubPhase(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art,
              const Spots& spots, int from, int to, const char* tool) {
    // The zone is felt, not seen: the rust or primer drawn over it shows where to rub.
    t.placements.push_back({"g",
                            from,
                            to,
                            shifted(
                                [zone = at(part(art, TOOLS, "rubZone"), PATCH_X, PATCH_Y)] {
                                    auto g = zone();
                                    g->setAlpha(0);
                                    return g;
                                },
                                spots, false),
                            {}});
    t.placements.push_back(
        {"",
         from,
         to + 1,
         shifted(at(part(art, TOOLS, "rubBarBack"), PATCH_X - 50, PATCH_Y - 95), spots, false),
         {}});
    t.placements.push_back(
        {"loading",
         from,
         to + 1,
         shifted(at(library.maker("RubBar"), PATCH_X - 50, PATCH_Y - 95), spots, false),
         {}});
    t.placements.push_back({"gensui", from, to, at(library.maker(tool), BADGE_X, BADGE_Y), {}});
}

// The vehicle symbol, placed so that the vehicle's own centre lands on (VX, VY).
rt::SymbolLibrary::Factory vehicleAtCentre(const rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // The drawing sits off the symbol's origin, so one vehicle is built just to read that offset.
    // With an offset of (100, 50) the symbol goes to (578, 379), and 578 + 0.82 * 100 brings the
    // centre back to 660. Only vehicle 1 is measured, so all the drawings have to share its
    // offset.
    const auto drawn = buildVehicle(art, 1);
    return at(library.maker("Vehicle"), VX - S * drawn->x(), VY - S * drawn->y(), S);
}

void theVehicle(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art,
                const Spots& spots) {
    t.placements.push_back({"", 1, 139, part(art, TOOLS, "workshop"), {}});
    t.placements.push_back({"mc0", 1, 134, vehicleAtCentre(library, art), {}});
    // Under the rust the bare metal is primed; the paint goes over the primer.
    t.placements.push_back(
        {"",
         1,
         103,
         shiftedInside(at(part(art, TOOLS, "primer"), 0, 0, PATCH_SCALE), spots, false),
         {key({.frame = 1, .x = PATCH_X, .y = PATCH_Y, .tween = false}),
          key({.frame = 74, .x = PATCH_X, .y = PATCH_Y}),
          key({.frame = 103, .x = PATCH_X, .y = PATCH_Y, .alpha = 0})}});
    t.placements.push_back(
        {"",
         1,
         40,
         shiftedInside(at(part(art, TOOLS, "rust"), 0, 0, PATCH_SCALE), spots, false),
         {key({.frame = 1, .x = PATCH_X, .y = PATCH_Y, .tween = false}),
          key({.frame = 11, .x = PATCH_X, .y = PATCH_Y}),
          key({.frame = 40, .x = PATCH_X, .y = PATCH_Y, .alpha = 0})}});
}

void wheelNuts(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto wheels = std::make_shared<std::array<taskArt::Wheels, 8>>();
    for (int n = 1; n <= kVehicleCount; ++n)
        (*wheels)[n - 1] = taskArt::wheelsOf(art, n);
    t.placements.push_back(
        {"a1", 1, 10, onWheel(withPressDisc(library.maker("WheelNut")), wheels, false), {}});
    t.placements.push_back(
        {"a2", 1, 10, onWheel(withPressDisc(library.maker("WheelNut")), wheels, true), {}});
    t.placements.push_back({"tip1", 9, 9, onWheel(library.maker("PulseRing"), wheels, false), {}});
    t.placements.push_back({"tip2", 9, 9, onWheel(library.maker("PulseRing"), wheels, true), {}});
    t.placements.push_back({"gensui", 9, 9, at(part(art, TOOLS, "wrench"), BADGE_X, BADGE_Y), {}});
}

void fuelling(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art,
              const Spots& spots) {
    t.placements.push_back(
        {"hit",
         42,
         72,
         shifted(at(part(art, TOOLS, "filler"), FILLER_X, FILLER_Y), spots, true),
         {}});
    t.placements.push_back(
        {"hit_shadow",
         42,
         42,
         shifted(at(library.maker("PulseRing"), FILLER_X, FILLER_Y), spots, true),
         {}});
    t.placements.push_back(
        {"ac_shadow", 42, 42, at(part(art, TOOLS, "canShadow"), CAN_X, CAN_Y), {}});
    t.placements.push_back({"ac", 42, 42, at(part(art, TOOLS, "fuelCan"), CAN_X, CAN_Y), {}});
    t.placements.push_back({"tip", 42, 42, at(library.maker("Tip"), CAN_X + 130, CAN_Y + 40), {}});
    t.placements.push_back(
        {"tip2",
         42,
         42,
         shifted(at(library.maker("BounceArrow"), FILLER_X, FILLER_Y - 70), spots, true),
         {}});
    // The can tips over the filler, pours, and is lifted away again.
    const double sx = FILLER_X + 4, sy = FILLER_Y - 34;
    t.placements.push_back(
        {"",
         43,
         72,
         shiftedInside(part(art, TOOLS, "canPouring"), spots, true),
         {key({.frame = 43, .x = sx - 60, .y = sy - 40, .scale = 0.9, .rotation = 40, .alpha = 0}),
          key({.frame = 48, .x = sx, .y = sy}), key({.frame = 66, .x = sx, .y = sy}),
          key({.frame = 72,
               .x = sx - 60,
               .y = sy - 50,
               .scale = 0.9,
               .rotation = 30,
               .alpha = 0})}});
    std::vector<rt::Keyframe> flow;
    for (int f = 48; f <= 66; f += 2)
        flow.push_back(key({.frame = f, .x = sx, .y = sy, .scale = (f / 2) % 2 ? 1.0 : 0.9}));
    t.placements.push_back(
        {"", 48, 66, shiftedInside(part(art, TOOLS, "fuelStream"), spots, true), flow});
}

void polishing(rt::Timeline& t, rt::ArtFiles& art) {
    const rt::Point rear = onVehicle(-230, -20), mid = onVehicle(-10, -20),
                    front = onVehicle(200, -10), star = onVehicle(270, -30);
    auto blob = [&](int from, int to, rt::Point p, int fade) {
        t.placements.push_back(
            {"",
             from,
             to,
             part(art, TOOLS, "waxBlob"),
             {key({.frame = from, .x = p.x, .y = p.y, .scale = 0}),
              key({.frame = from + 2, .x = p.x, .y = p.y, .scale = 1.25}),
              key({.frame = from + 4, .x = p.x, .y = p.y}),
              key({.frame = fade, .x = p.x, .y = p.y}),
              key({.frame = to, .x = p.x, .y = p.y, .scale = 1.3, .alpha = 0})}});
    };
    blob(107, 119, rear, 119);
    blob(110, 126, mid, 122);
    blob(113, 133, front, 128);
    // Tapped first, then stroked over while it shrinks: the press area stays a finger wide.
    t.placements.push_back({"aa",
                            120,
                            134,
                            withPressDisc(part(art, TOOLS, "waxBlob"), 1.25 * kFingerTarget),
                            {key({.frame = 120, .x = rear.x, .y = rear.y}),
                             key({.frame = 121, .x = rear.x, .y = rear.y}),
                             key({.frame = 127, .x = rear.x, .y = rear.y, .scale = 0.8}),
                             key({.frame = 134, .x = rear.x, .y = rear.y, .scale = 0.6})}});
    t.placements.push_back({"",
                            120,
                            134,
                            part(art, TOOLS, "strokeHint"),
                            {key({.frame = 120, .x = VX - 20, .y = VY - 60}),
                             key({.frame = 124, .x = VX - 20, .y = VY - 60, .alpha = 0.4}),
                             key({.frame = 128, .x = VX - 20, .y = VY - 60}),
                             key({.frame = 131, .x = VX - 20, .y = VY - 60, .alpha = 0.4}),
                             key({.frame = 134, .x = VX - 20, .y = VY - 60, .tween = false})}});
    t.placements.push_back(
        {"hit", 121, 134, at(part(art, TOOLS, "shineStar"), star.x, star.y), {}});
    // Each stroke sends a gleam along the body.
    for (auto [from, to] : {std::pair{122, 126}, std::pair{128, 133}, std::pair{135, 139}})
        t.placements.push_back(
            {"",
             from,
             to,
             part(art, TOOLS, "shineStripe"),
             {key({.frame = from, .x = VX - 260, .y = VY - 20, .scale = 0.8, .alpha = 0.2}),
              key({.frame = from + 2, .x = VX, .y = VY - 20, .scale = 0.8}),
              key({.frame = to, .x = VX + 260, .y = VY - 20, .scale = 0.8, .alpha = 0})}});
    // A fresh cloth for each stroke: the last one is put away when its stroke is done.
    t.placements.push_back(
        {"gensui", 106, 126, at(part(art, TOOLS, "cloth"), BADGE_X, BADGE_Y), {}});
    t.placements.push_back(
        {"gensui", 127, 133, at(part(art, TOOLS, "cloth"), BADGE_X, BADGE_Y), {}});
    t.placements.push_back(
        {"gensui", 134, 139, at(part(art, TOOLS, "cloth"), BADGE_X, BADGE_Y), {}});
}

// The final look: a second vehicle takes over from "mc0" and five sparkles flash around it.
void shiny(rt::Timeline& t, const rt::SymbolLibrary& library, rt::ArtFiles& art) {
    t.placements.push_back({"mc1", 135, 139, vehicleAtCentre(library, art), {}});
    const std::array<rt::Point, 5> spots{onVehicle(-260, -60), onVehicle(-60, -120),
                                         onVehicle(120, -40), onVehicle(300, 10),
                                         onVehicle(-150, 60)};
    for (size_t i = 0; i < spots.size(); ++i) {
        // The sparkles start on 135, 136, 137, 135 and 136. Starting no later than 137 leaves room
        // for the peak two frames on, at or before the last frame.
        const int from = 135 + static_cast<int>(i % 3);
        const rt::Point p = spots[i];
        t.placements.push_back(
            {"",
             from,
             139,
             part(art, TOOLS, "sparkle"),
             {key({.frame = from, .x = p.x, .y = p.y, .scale = 0.2}),
              key({.frame = from + 2, .x = p.x, .y = p.y, .scale = 1.3, .rotation = 45}),
              key({.frame = 139, .x = p.x, .y = p.y, .rotation = 90, .tween = false})}});
    }
}

}  // namespace

void defineToolSequence(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = taskArt::timeline("ToolSequenceClip", ToolSequenceClip::LAST_FRAME);
    t->labels = {{"a1", 11}, {"a2", 40}, {"a3", 74}, {"a4", 103}};
    const auto spots = std::make_shared<SpotTable>(art);
    theVehicle(*t, library, art, spots);
    // The wrench badge rolls in while the scene starts.
    t->placements.push_back({"",
                             2,
                             7,
                             part(art, TOOLS, "iconWrench"),
                             {key({.frame = 2,
                                   .x = BADGE_X - 200,
                                   .y = BADGE_Y,
                                   .scale = 0.4,
                                   .rotation = -180,
                                   .alpha = 0}),
                              key({.frame = 7, .x = BADGE_X, .y = BADGE_Y})}});
    badge(*t, library, "BadgeWrench", 8);
    wheelNuts(*t, library, art);
    badge(*t, library, "BadgeSander", 10);
    for (int f : {14, 20, 27, 33})
        puff(*t, art, spots, f, (f % 3 - 1) * 50.0, 10);
    rubPhase(*t, library, art, spots, 11, 40, "SanderTool");
    fuelling(*t, library, art, spots);
    badge(*t, library, "BadgeSpray", 73);
    rubPhase(*t, library, art, spots, 74, 103, "SprayTool");
    badge(*t, library, "BadgePolish", 105);
    polishing(*t, art);
    shiny(*t, library, art);
    library.defineClip<ToolSequenceClip>(t);
}

}  // namespace sudrovan
