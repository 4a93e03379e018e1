/*
 * Builds the scene where the player picks which place to drive to. An intro timeline rolls the
 * vehicle in, raises the buildings from left to right and pops a sign over each one. Every
 * building carries an "mc" clip with one frame each for waiting, a wrong arrival and a right
 * arrival; its frame scripts stop it and play the sound, and short clips nested in those frames do
 * the moving. The factories keep a reference to the art files, which must therefore outlive the
 * library and its instances.
 */
#include "library/drive/DestinationSymbol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "library/kit/drive/DriveArt.h"
#include "library/kit/drive/DrivingVehicle.h"
#include "library/kit/home/HomeArt.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "scenes/DestinationChoiceClip.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

namespace {

using home::artPiece;
using namespace driveArt;

// The scene's last frame. The intro's keys run up to frame 20, where the last sign settles, so
// this must not be smaller.
constexpr int kIntro = DestinationChoiceClip::CHOICE_FRAME;
constexpr double kGroundY = 500;  // the places stand on it
constexpr double kRoadY = 620;    // the vehicle drives along it
constexpr double kCarScale = 0.34;
// Signs end up at y 500 - 212 = 288 in the scene.
constexpr double kSignY = -212;  // a place's sign button, above its ground point
constexpr double kKeeperScale = 0.8;
constexpr const char* kEffects = "shell/effects.svg";

// How one door leaf opens: rolled up towards its top, or turned on its hinge.
struct Leaf {
    // Kept as a bare pointer, which the factories copy; the text must be a literal or last as
    // long.
    const char* part;
    double x, y;  // hinge (or top) in the place's space
    bool rollsUp;
};

// The kind is the stem of the art names and of the timeline names, so a new place needs art for
// each suffix used below. The place number picks its x and forms its instance names.
struct PlaceLook {
    int place;
    const char* kind;  // art names: <kind>Badge, <kind>Bubble, <kind>KeeperNo, …
    const char* building;
    std::vector<Leaf> leaves;
};

// Static on purpose: the scene's factories hold references to these entries and run long after the
// defining function has returned. The list must not be changed once built.
const std::vector<PlaceLook>& places() {
    static const std::vector<PlaceLook> all = {
        {1, "fire", "fireStation", {{"fireDoor", 0, -140, true}}},
        {2,
         "hospital",
         "hospital",
         {{"hospitalDoorL", -60, 0, false}, {"hospitalDoorR", 60, 0, false}}},
        {3,
         "police",
         "policeStation",
         {{"policeDoorL", -56, 0, false}, {"policeDoorR", 56, 0, false}}},
    };
    return all;
}

std::shared_ptr<rt::Container> placesPart(rt::ArtFiles& art, const std::string& id) {
    return artPiece(art, PLACES, id.c_str());
}

// The place number is used directly as an index, without a check, so it has to be within the
// table.
double placeX(int place) {
    return DestinationChoiceClip::PLACE_X[static_cast<size_t>(place)];
}

std::shared_ptr<rt::Timeline> timeline(std::string name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = std::move(name);
    t->totalFrames = frames;
    return t;
}

// Despite its name, `open` is the share of the leaf still seen: 1 is shut and 0.1 nearly gone.
// Shrinking a leaf towards its origin looks like rolling up when done in height and like turning
// on a hinge when done in width, so the origin must lie at the top or the hinge.
rt::Keyframe leafKey(int frame, const Leaf& leaf, double open, bool tween = true) {
    rt::Keyframe k = key({.frame = frame, .x = leaf.x, .y = leaf.y, .tween = tween});
    (leaf.rollsUp ? k.scaleY : k.scaleX) = open;
    return k;
}

// A clip that plays once and holds its last frame.
std::shared_ptr<rt::Clip> playOnce(const std::shared_ptr<const rt::Timeline>& t) {
    // Frame scripts count from 0, so totalFrames - 1 is the last frame. The script holds a plain
    // pointer because a shared one would make the clip own itself, and it would never be freed.
    auto clip = std::make_shared<rt::Clip>(t);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    rt::Clip* self = clip.get();
    clip->addFrameScript(t->totalFrames - 1, [self] { self->stop(); });
    return clip;
}

// Nothing stops this clip, so it starts over after its last frame. Timelines given to it should
// end in the pose they begin with, or the loop will jump.
std::shared_ptr<rt::Clip> looping(const std::shared_ptr<const rt::Timeline>& t) {
    auto clip = std::make_shared<rt::Clip>(t);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    return clip;
}

// The doors swing or roll open in a quarter of a second.
std::shared_ptr<const rt::Timeline> doorsOpening(rt::ArtFiles& art, const PlaceLook& look) {
    // All leaves move together, from full size through 0.45 at frame 4 to 0.1 at frame 7. They
    // stop short of 0, so a thin edge of the open door stays in view.
    auto t = timeline(std::string(look.kind) + "DoorsOpening", 7);
    for (const Leaf& leaf : look.leaves)
        t->placements.push_back(
            {"",
             1,
             7,
             [&art, part = leaf.part] { return placesPart(art, part); },
             {leafKey(1, leaf, 1), leafKey(4, leaf, 0.45), leafKey(7, leaf, 0.1, false)}});
    return t;
}

// "Not this one": a slow, friendly shake of the head, hands open.
std::shared_ptr<const rt::Timeline> keeperNo(rt::ArtFiles& art, const std::string& kind) {
    // The head is a part of its own, set 88 above the keeper's ground point, so it can swing 13
    // degrees to either side while the body stays still. The first and last keys are the same,
    // which lets the clip loop without a jerk.
    auto t = timeline(kind + "KeeperNo", 16);
    t->placements.push_back(
        {"", 1, 16, [&art, part = kind + "KeeperNo"] { return placesPart(art, part); }, {}});
    t->placements.push_back(
        {"head",
         1,
         16,
         [&art, part = kind + "Head"] { return placesPart(art, part); },
         {key({.frame = 1, .y = -88}), key({.frame = 4, .y = -88, .rotation = -13}),
          key({.frame = 8, .y = -88, .rotation = 13}),
          key({.frame = 12, .y = -88, .rotation = -13}), key({.frame = 16, .y = -88})}});
    return t;
}

// Arms up, jumping for joy.
std::shared_ptr<const rt::Timeline> keeperYay(rt::ArtFiles& art, const std::string& kind) {
    // Body and head are separate art moved by the same jump; the head's keys are copies raised by
    // 88, giving -88, -104 and -88. Deriving them keeps the head on the shoulders if the jump is
    // changed.
    auto t = timeline(kind + "KeeperYay", 8);
    const std::vector<rt::Keyframe> jump = {key({.frame = 1}), key({.frame = 4, .y = -16}),
                                            key({.frame = 8})};
    t->placements.push_back(
        {"", 1, 8, [&art, part = kind + "KeeperYay"] { return placesPart(art, part); }, jump});
    std::vector<rt::Keyframe> headJump;
    for (rt::Keyframe k : jump) {
        k.y -= 88;
        headJump.push_back(k);
    }
    t->placements.push_back(
        {"", 1, 8, [&art, part = kind + "HeadHappy"] { return placesPart(art, part); }, headJump});
    return t;
}

std::shared_ptr<const rt::Timeline> bubblePop(rt::ArtFiles& art, const std::string& kind) {
    // Grows past its full size, to 1.12 at frame 3, and settles back by frame 5.
    auto t = timeline(kind + "BubblePop", 5);
    t->placements.push_back(
        {"",
         1,
         5,
         [&art, part = kind + "Bubble"] { return placesPart(art, part); },
         {key({.frame = 1, .scale = 0.2, .alpha = 0.5}), key({.frame = 3, .scale = 1.12}),
          key({.frame = 5, .tween = false})}});
    return t;
}

// Stars and sparkles fly out from the doorway and fade.
std::shared_ptr<const rt::Timeline> starBurst(rt::ArtFiles& art) {
    auto t = timeline("ArrivalStars", 12);
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
        // Spreads the rays evenly about straight up, which is -90 degrees because y grows
        // downwards. The steps are 0.42 radians, about 24 degrees: ray 0 points to about -174
        // degrees and ray 7 to about -6, so the fan fills the upper half.
        const double a = -std::numbers::pi / 2 + (i - (kRays - 1) / 2.0) * 0.42;
        // Stars fly 150 and sparkles 120, by turns. By frame 6 a star has covered 120 of its way,
        // so the second half is slower, and it fades out there.
        const double far = i % 2 ? 120 : 150;
        const char* part = i % 2 ? "sparkle" : "star";
        t->placements.push_back({"",
                                 1,
                                 12,
                                 [&art, part] { return artPiece(art, kEffects, part); },
                                 {key({.frame = 1, .scale = 0.3}),
                                  key({.frame = 6,
                                       .x = std::cos(a) * far * 0.8,
                                       .y = std::sin(a) * far * 0.8,
                                       .scale = 1.1,
                                       .rotation = 90}),
                                  key({.frame = 12,
                                       .x = std::cos(a) * far,
                                       .y = std::sin(a) * far,
                                       .scale = 0.8,
                                       .rotation = 160,
                                       .alpha = 0,
                                       .tween = false})}});
    }
    return t;
}

// A place's "mc": idle, wrong arrival, right arrival.
std::shared_ptr<const rt::Timeline> arrivalTimeline(rt::ArtFiles& art, const PlaceLook& look) {
    using DC = DestinationChoiceClip;
    // The three frames must agree with the frame scripts set in buildPlace, which count the same
    // frames from 0.
    auto t = timeline(std::string(look.kind) + "Arrival", 3);
    // The still, shut leaves cover the waiting and wrong frames. On the right frame the opening
    // doors take their place, starting from the same shut pose.
    for (const Leaf& leaf : look.leaves)
        t->placements.push_back({"",
                                 DC::IDLE,
                                 DC::WRONG,
                                 [&art, part = leaf.part] { return placesPart(art, part); },
                                 {leafKey(1, leaf, 1, false)}});
    // The timeline is built once here, and the factory wraps it in a new clip for each instance,
    // so the opening starts from its first frame.
    auto opening = doorsOpening(art, look);
    t->placements.push_back(
        {"", DC::RIGHT, DC::RIGHT, [opening] { return playOnce(opening); }, {}});
    const std::string kind = look.kind;
    auto no = keeperNo(art, kind);
    auto yay = keeperYay(art, kind);
    t->placements.push_back({"keeper",
                             DC::WRONG,
                             DC::WRONG,
                             [no] { return looping(no); },
                             {key({.frame = 1, .scale = kKeeperScale, .tween = false})}});
    t->placements.push_back({"keeper",
                             DC::RIGHT,
                             DC::RIGHT,
                             [yay] { return looping(yay); },
                             {key({.frame = 1, .scale = kKeeperScale, .tween = false})}});
    // The vehicle pulls up in front, just where "che" stopped.
    t->placements.push_back({"car",
                             DC::WRONG,
                             DC::RIGHT,
                             [&art] {
                                 // The vehicle number is read when the instance is made, not when
                                 // the symbol is defined, so it follows the player's current
                                 // choice. The place stands at y 500, so 620 - 500 = 120 puts the
                                 // vehicle on the road.
                                 auto v = std::make_shared<DrivingVehicle>(art, DataVo::petNo,
                                                                           kCarScale);
                                 v->setPosition(0, kRoadY - kGroundY);
                                 return v;
                             },
                             {}});
    // Offset from the keeper's ground point to beside the head, which is at about -70 once scaled
    // by 0.8.
    auto think = bubblePop(art, kind);
    t->placements.push_back({"",
                             DC::WRONG,
                             DC::WRONG,
                             [think] { return playOnce(think); },
                             {key({.frame = 1, .x = 60, .y = -124, .tween = false})}});
    auto stars = starBurst(art);
    t->placements.push_back({"",
                             DC::RIGHT,
                             DC::RIGHT,
                             [stars] { return playOnce(stars); },
                             {key({.frame = 1, .y = -150, .tween = false})}});
    return t;
}

std::shared_ptr<rt::Container> buildPlace(rt::ArtFiles& art, const PlaceLook& look,
                                          const std::shared_ptr<const rt::Timeline>& mcTimeline) {
    // The building goes in first and "mc" over it, so doors and keeper show in front of the wall.
    // With mouse children off, the place answers the mouse as one object.
    auto place = std::make_shared<rt::Container>();
    place->addChild(artPiece(art, PLACES, look.building));
    auto mc = std::make_shared<rt::Clip>(mcTimeline);
    rt::Clip* self = mc.get();
    // Indices 0, 1 and 2 are the waiting, wrong and right frames. Each script stops the clip;
    // without the first stop, a place would run straight on into its arrival scenes. The sounds
    // belong to the frames, so sending "mc" to one of them is enough to be heard.
    mc->addFrameScript(0, [self] { self->stop(); });
    mc->addFrameScript(1, [self] {
        self->stop();
        MusicController::getInstance().playSound("hmm", 1);
    });
    mc->addFrameScript(2, [self] {
        self->stop();
        MusicController::getInstance().playSound("cheer", 1);
    });
    mc->setName("mc");
    place->addChild(mc);
    place->setMouseChildren(false);
    return place;
}

// The sign answers for the whole building under it: a child taps the house, not the sign.
std::shared_ptr<rt::Clip> placeButton(rt::ArtFiles& art, const PlaceLook& look,
                                      const std::string& badge) {
    auto button = home::badgeButton(placesPart(art, badge));
    // This copy of the building is made just to be measured and is then dropped.
    const rt::Rect house = artPiece(art, PLACES, look.building)->getBounds(nullptr);
    auto& g = button->graphics();
    // A fill with alpha 0 can't be seen but still gives the button an area to press. The house is
    // measured from the ground point and the button sits 212 above it, so subtracting kSignY moves
    // the area down: a top edge at -200 becomes 12 in the button's space.
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(house.x, house.y - kSignY, house.width, house.height);
    g.endFill();
    return button;
}

// The frame number picks the vehicle, as the frames of "DecorShow" do.
void defineDestinationVehicle(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = timeline("DestinationVehicle", kVehicleCount);
    for (int n = 1; n <= kVehicleCount; ++n)
        t->placements.push_back(
            {"",
             n,
             n,
             [&art, n] { return std::make_shared<DrivingVehicle>(art, n, kCarScale); },
             {}});
    library.defineClip(t);
}

}  // namespace

// The vehicle symbol is defined first because "che" asks the library for it further down. The
// places get the names "a" plus number and their signs "aa" plus number, which must stay in step
// with each other.
void defineDestinationChoice(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineDestinationVehicle(library, art);
    auto t = timeline("DestinationChoice", kIntro);
    t->placements.push_back(
        {"", 1, kIntro, [&art] { return home::backdropPiece(art, PLACES, "placesBackdrop"); }, {}});
    t->placements.push_back(
        {"",
         1,
         kIntro,
         [&art] { return artPiece(art, TOWN, "signpost"); },
         {key({.frame = 1, .x = 90, .y = kGroundY, .scale = 0.9, .tween = false})}});
    // The places rise one after the other, left to right, while the vehicle rolls in.
    std::vector<const PlaceLook*> leftToRight;
    for (const PlaceLook& look : places())
        leftToRight.push_back(&look);
    // Sorted by where the places stand, not by number, so the intro still runs from left to right
    // if the x table is changed.
    std::sort(leftToRight.begin(), leftToRight.end(), [](const PlaceLook* a, const PlaceLook* b) {
        return placeX(a->place) < placeX(b->place);
    });
    // Places start to rise at frames 2, 5 and 8 and take 6 frames each, so the next one starts
    // while the last is still settling. Each overshoots to 1.06 before coming to rest.
    int rise = 2;
    for (const PlaceLook* at : leftToRight) {
        const PlaceLook& look = *at;
        auto mcTimeline = arrivalTimeline(art, look);
        const double x = placeX(look.place);
        t->placements.push_back(
            {"a" + std::to_string(look.place),
             rise,
             kIntro,
             [&art, &look, mcTimeline] { return buildPlace(art, look, mcTimeline); },
             {key({.frame = rise, .x = x, .y = kGroundY, .scale = 0.2, .alpha = 0}),
              key({.frame = rise + 4, .x = x, .y = kGroundY, .scale = 1.06}),
              key({.frame = rise + 6, .x = x, .y = kGroundY, .tween = false})}});
        rise += 3;
    }
    // Enters from beyond the left edge, rolls 8 past its waiting point by frame 12 and settles
    // back by frame 14, like a vehicle braking.
    t->placements.push_back(
        {"che",
         1,
         kIntro,
         library.maker("DestinationVehicle"),
         {key({.frame = 1, .x = -220, .y = kRoadY}),
          key({.frame = 12, .x = DestinationChoiceClip::WAIT_X + 8, .y = kRoadY}),
          key({.frame = 14, .x = DestinationChoiceClip::WAIT_X, .y = kRoadY, .tween = false})}});
    // Signs start at 11, 13 and 15, in the same order as the places. Each place has settled before
    // its sign appears: the third comes to rest at frame 14 and its sign follows at 15. Changing
    // either rhythm means checking this again.
    int pop = 11;
    for (const PlaceLook* at : leftToRight) {
        const PlaceLook& look = *at;
        const std::string badge = std::string(look.kind) + "Badge";
        const double x = placeX(look.place), y = kGroundY + kSignY;
        t->placements.push_back({"aa" + std::to_string(look.place),
                                 pop,
                                 kIntro,
                                 [&art, badge, &look] { return placeButton(art, look, badge); },
                                 {key({.frame = pop, .x = x, .y = y, .scale = 0.1}),
                                  key({.frame = pop + 3, .x = x, .y = y, .scale = 1.15}),
                                  key({.frame = pop + 5, .x = x, .y = y, .tween = false})}});
        pop += 2;
    }
    // Made as the choice clip's own class, whose constants set the places' x, the waiting point
    // and the length used above.
    library.defineClip<DestinationChoiceClip>(t);
}

}  // namespace sudrovan
