#include "library/drive/DestinationSymbol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "library/drive/DriveArt.h"
#include "library/drive/DrivingVehicle.h"
#include "library/home/HomeArt.h"
#include "library/vehicles/VehicleInfo.h"
#include "scenes/DestinationChoiceClip.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

namespace {

using home::artPiece;
using home::key;
using namespace driveArt;

constexpr int kIntro = DestinationChoiceClip::CHOICE_FRAME;
constexpr double kGroundY = 500;  // the places stand on it
constexpr double kRoadY = 620;    // the vehicle drives along it
constexpr double kCarScale = 0.34;
constexpr double kSignY = -212;  // a place's sign button, above its ground point
constexpr double kKeeperScale = 0.8;
constexpr const char* kEffects = "shell/effects.svg";

// How one door leaf opens: rolled up towards its top, or turned on its hinge.
struct Leaf {
    const char* part;
    double x, y;  // hinge (or top) in the place's space
    bool rollsUp;
};

struct PlaceLook {
    int place;
    const char* kind;  // art names: <kind>Badge, <kind>Bubble, <kind>KeeperNo, …
    const char* building;
    std::vector<Leaf> leaves;
};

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

double placeX(int place) {
    return DestinationChoiceClip::PLACE_X[static_cast<size_t>(place)];
}

std::shared_ptr<rt::Timeline> timeline(std::string name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = std::move(name);
    t->totalFrames = frames;
    return t;
}

rt::Keyframe leafKey(int frame, const Leaf& leaf, double open, bool tween = true) {
    rt::Keyframe k = key(frame, leaf.x, leaf.y, 1, 1, tween);
    (leaf.rollsUp ? k.scaleY : k.scaleX) = open;
    return k;
}

// A clip that plays once and holds its last frame.
std::shared_ptr<rt::Clip> playOnce(const std::shared_ptr<const rt::Timeline>& t) {
    auto clip = std::make_shared<rt::Clip>(t);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    rt::Clip* self = clip.get();
    clip->addFrameScript(t->totalFrames - 1, [self] { self->stop(); });
    return clip;
}

std::shared_ptr<rt::Clip> looping(const std::shared_ptr<const rt::Timeline>& t) {
    auto clip = std::make_shared<rt::Clip>(t);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    return clip;
}

// The doors swing or roll open in a quarter of a second.
std::shared_ptr<const rt::Timeline> doorsOpening(rt::ArtFiles& art, const PlaceLook& look) {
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
    auto t = timeline(kind + "KeeperNo", 16);
    t->placements.push_back(
        {"", 1, 16, [&art, part = kind + "KeeperNo"] { return placesPart(art, part); }, {}});
    t->placements.push_back({"head",
                             1,
                             16,
                             [&art, part = kind + "Head"] { return placesPart(art, part); },
                             {key(1, 0, -88, 1, 1, true, 0), key(4, 0, -88, 1, 1, true, -13),
                              key(8, 0, -88, 1, 1, true, 13), key(12, 0, -88, 1, 1, true, -13),
                              key(16, 0, -88, 1, 1, true, 0)}});
    return t;
}

// Arms up, jumping for joy.
std::shared_ptr<const rt::Timeline> keeperYay(rt::ArtFiles& art, const std::string& kind) {
    auto t = timeline(kind + "KeeperYay", 8);
    const std::vector<rt::Keyframe> jump = {key(1, 0, 0), key(4, 0, -16), key(8, 0, 0)};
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
    auto t = timeline(kind + "BubblePop", 5);
    t->placements.push_back(
        {"",
         1,
         5,
         [&art, part = kind + "Bubble"] { return placesPart(art, part); },
         {key(1, 0, 0, 0.2, 0.5), key(3, 0, 0, 1.12), key(5, 0, 0, 1, 1, false)}});
    return t;
}

// Stars and sparkles fly out from the doorway and fade.
std::shared_ptr<const rt::Timeline> starBurst(rt::ArtFiles& art) {
    auto t = timeline("ArrivalStars", 12);
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
        const double a = -std::numbers::pi / 2 + (i - (kRays - 1) / 2.0) * 0.42;
        const double far = i % 2 ? 120 : 150;
        const char* part = i % 2 ? "sparkle" : "star";
        t->placements.push_back(
            {"",
             1,
             12,
             [&art, part] { return artPiece(art, kEffects, part); },
             {key(1, 0, 0, 0.3, 1, true, 0),
              key(6, std::cos(a) * far * 0.8, std::sin(a) * far * 0.8, 1.1, 1, true, 90),
              key(12, std::cos(a) * far, std::sin(a) * far, 0.8, 0, false, 160)}});
    }
    return t;
}

// A place's "mc": idle, wrong arrival, right arrival.
std::shared_ptr<const rt::Timeline> arrivalTimeline(rt::ArtFiles& art, const PlaceLook& look) {
    using DC = DestinationChoiceClip;
    auto t = timeline(std::string(look.kind) + "Arrival", 3);
    for (const Leaf& leaf : look.leaves)
        t->placements.push_back({"",
                                 DC::IDLE,
                                 DC::WRONG,
                                 [&art, part = leaf.part] { return placesPart(art, part); },
                                 {leafKey(1, leaf, 1, false)}});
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
                             {key(1, 0, 0, kKeeperScale, 1, false)}});
    t->placements.push_back({"keeper",
                             DC::RIGHT,
                             DC::RIGHT,
                             [yay] { return looping(yay); },
                             {key(1, 0, 0, kKeeperScale, 1, false)}});
    // The vehicle pulls up in front, just where "che" stopped.
    t->placements.push_back({"car",
                             DC::WRONG,
                             DC::RIGHT,
                             [&art] {
                                 auto v = std::make_shared<DrivingVehicle>(art, DataVo::petNo,
                                                                           kCarScale);
                                 v->setPosition(0, kRoadY - kGroundY);
                                 return v;
                             },
                             {}});
    auto think = bubblePop(art, kind);
    t->placements.push_back({"",
                             DC::WRONG,
                             DC::WRONG,
                             [think] { return playOnce(think); },
                             {key(1, 60, -124, 1, 1, false)}});
    auto stars = starBurst(art);
    t->placements.push_back({"",
                             DC::RIGHT,
                             DC::RIGHT,
                             [stars] { return playOnce(stars); },
                             {key(1, 0, -150, 1, 1, false)}});
    return t;
}

std::shared_ptr<rt::Container> buildPlace(rt::ArtFiles& art, const PlaceLook& look,
                                          const std::shared_ptr<const rt::Timeline>& mcTimeline) {
    auto place = std::make_shared<rt::Container>();
    place->addChild(artPiece(art, PLACES, look.building));
    auto mc = std::make_shared<rt::Clip>(mcTimeline);
    rt::Clip* self = mc.get();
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

void defineDestinationChoice(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineDestinationVehicle(library, art);
    auto t = timeline("DestinationChoice", kIntro);
    t->placements.push_back(
        {"", 1, kIntro, [&art] { return artPiece(art, PLACES, "placesBackdrop"); }, {}});
    t->placements.push_back({"",
                             1,
                             kIntro,
                             [&art] { return artPiece(art, TOWN, "signpost"); },
                             {key(1, 90, kGroundY, 0.9, 1, false)}});
    // The places rise one after the other, left to right, while the vehicle rolls in.
    std::vector<const PlaceLook*> leftToRight;
    for (const PlaceLook& look : places())
        leftToRight.push_back(&look);
    std::sort(leftToRight.begin(), leftToRight.end(), [](const PlaceLook* a, const PlaceLook* b) {
        return placeX(a->place) < placeX(b->place);
    });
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
             {key(rise, x, kGroundY, 0.2, 0), key(rise + 4, x, kGroundY, 1.06),
              key(rise + 6, x, kGroundY, 1, 1, false)}});
        rise += 3;
    }
    t->placements.push_back(
        {"che",
         1,
         kIntro,
         library.maker("DestinationVehicle"),
         {key(1, -220, kRoadY), key(12, DestinationChoiceClip::WAIT_X + 8, kRoadY),
          key(14, DestinationChoiceClip::WAIT_X, kRoadY, 1, 1, false)}});
    int pop = 11;
    for (const PlaceLook* at : leftToRight) {
        const PlaceLook& look = *at;
        const std::string badge = std::string(look.kind) + "Badge";
        const double x = placeX(look.place), y = kGroundY + kSignY;
        t->placements.push_back(
            {"aa" + std::to_string(look.place),
             pop,
             kIntro,
             [&art, badge] { return home::badgeButton(placesPart(art, badge)); },
             {key(pop, x, y, 0.1), key(pop + 3, x, y, 1.15), key(pop + 5, x, y, 1, 1, false)}});
        pop += 2;
    }
    library.defineClip<DestinationChoiceClip>(t);
}

}  // namespace sudrovan
