#include "library/drive/DriveSymbol.h"

#include <algorithm>
#include <string>
#include <vector>

#include "library/kit/drive/DriveArt.h"
#include "library/kit/drive/DrivingVehicle.h"
#include "library/kit/home/HomeArt.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "scenes/DriveClip.h"

namespace sudrovan {

namespace {

using namespace driveArt;

constexpr int kLast = DriveClip::LAST_FRAME;
constexpr double kSpeed = 18;    // road pixels per frame while cruising
constexpr int kBrakeFrom = 115;  // from here the town slows to a stop at the last frame
constexpr double kStageWidth = 1280;
constexpr double kVehicleScale = 0.5;
constexpr double kVehicleY = 596;
constexpr double kCruiseX = 520;
constexpr double kStopX = 600;

// One kind of thing repeated along a layer: art part, first x, gap, ground y.
struct Row {
    std::vector<const char*> parts;  // taken in turn
    double firstX;
    double gap;
    double y;
    double scale = 1;
};

// A layer of the town: the rows of things on it, and how fast it slides against the road.
struct Layer {
    const char* name;
    double speed;
    std::vector<Row> rows;
};

// Back to front. The pavement things keep pace with the road; what is farther goes slower.
const std::vector<Layer>& layers() {
    static const std::vector<Layer> all = {
        {"clouds", 0.08, {{{"cloud"}, 160, 430, 120, 1}, {{"cloud"}, 380, 520, 210, 0.7}}},
        {"hills", 0.2, {{{"hills"}, 0, 1800, 0}}},
        {"houses", 0.55, {{{"house1", "house2", "house3", "house4", "house5"}, 60, 270, 468}}},
        {"pavement",
         1.0,
         {{{"paving"}, 0, 60, 0},
          {{"tree", "lamp", "treeTall", "lamp"}, 40, 250, 500},
          // Where the road stops: between two trees, right of the vehicle.
          {{"signpost"}, 3402, 1e6, 500, 0.92}}},
        {"road", 1.0, {{{"dash"}, 60, 220, 690}}},
        {"bushes", 1.35, {{{"bush"}, 120, 380, 768, 0.9}}},
    };
    return all;
}

std::shared_ptr<rt::Container> buildLayer(rt::ArtFiles& art, const Layer& layer) {
    auto strip = std::make_shared<rt::Container>();
    strip->setMouseEnabled(false);
    strip->setMouseChildren(false);
    const double reach = kStageWidth + driveDistance(kLast) * layer.speed + 200;
    for (const Row& row : layer.rows) {
        size_t turn = 0;
        for (double x = row.firstX; x < reach; x += row.gap, ++turn) {
            auto piece = home::artPiece(art, TOWN, row.parts[turn % row.parts.size()]);
            piece->setPosition(x, row.y);
            piece->setScale(row.scale);
            strip->addChild(piece);
        }
    }
    return strip;
}

// Keyframes that slide a layer by the road's distance times its speed: straight lines while
// cruising, short steps through the braking.
std::vector<rt::Keyframe> slide(double speed) {
    std::vector<rt::Keyframe> keys;
    for (int f : {1, kBrakeFrom})
        keys.push_back(key({.frame = f, .x = -driveDistance(f) * speed}));
    for (int f = kBrakeFrom + 3; f <= kLast; f += 3)
        keys.push_back(key({.frame = f, .x = -driveDistance(f) * speed}));
    if (keys.back().frame != kLast)
        keys.push_back(key({.frame = kLast, .x = -driveDistance(kLast) * speed}));
    keys.back().tween = false;
    return keys;
}

// The vehicle rolls in from the left, cruises with a little bounce, and pulls up as it brakes.
std::vector<rt::Keyframe> vehicleKeys() {
    std::vector<rt::Keyframe> keys = {key({.frame = 1, .x = -260, .y = kVehicleY}),
                                      key({.frame = 22, .x = kCruiseX, .y = kVehicleY})};
    for (int f = 26; f < kBrakeFrom; f += 4)
        keys.push_back(key({.frame = f, .x = kCruiseX, .y = kVehicleY + (f / 4 % 2 ? -3 : 0)}));
    keys.push_back(key({.frame = kBrakeFrom, .x = kCruiseX, .y = kVehicleY}));
    keys.push_back(key({.frame = kLast - 4, .x = kStopX + 6, .y = kVehicleY + 2}));
    keys.push_back(key({.frame = kLast, .x = kStopX, .y = kVehicleY, .tween = false}));
    return keys;
}

void defineDriveVehicle(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "DriveVehicle";
    t->totalFrames = kVehicleCount;
    for (int n = 1; n <= kVehicleCount; ++n)
        t->placements.push_back({"",
                                 n,
                                 n,
                                 [&art, n] {
                                     auto v =
                                         std::make_shared<DrivingVehicle>(art, n, kVehicleScale);
                                     v->vehicle().rollOverNamed("road");
                                     return v;
                                 },
                                 {}});
    library.defineClip(t);
}

}  // namespace

double driveDistance(int frame) {
    frame = std::clamp(frame, 1, kLast);
    const double cruise = (std::min(frame, kBrakeFrom) - 1) * kSpeed;
    if (frame <= kBrakeFrom)
        return cruise;
    // Even braking: the speed falls in a straight line to nothing at the last frame.
    const double span = kLast - kBrakeFrom;
    const double t = (frame - kBrakeFrom) / span;
    return cruise + kSpeed * span * (t - t * t / 2);
}

void defineDrive(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineDriveVehicle(library, art);
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "Drive";
    t->totalFrames = kLast;
    t->placements.push_back(
        {"", 1, kLast, [&art] { return home::backdropPiece(art, TOWN, "driveSky"); }, {}});
    auto addLayer = [&](const Layer& layer) {
        t->placements.push_back({layer.name, 1, kLast,
                                 [&art, &layer] { return buildLayer(art, layer); },
                                 slide(layer.speed)});
    };
    const auto& all = layers();
    for (const Layer& layer : all) {
        if (std::string(layer.name) == "pavement")
            t->placements.push_back(
                {"", 1, kLast, [&art] { return home::artPiece(art, TOWN, "street"); }, {}});
        if (std::string(layer.name) == "bushes") {
            t->placements.push_back({"mc", 1, kLast, library.maker("DriveVehicle"), vehicleKeys()});
        }
        addLayer(layer);
    }
    library.defineClip<DriveClip>(t);
}

}  // namespace sudrovan
