#include "library/task/RepairSpots.h"

#include <cmath>
#include <limits>
#include <vector>

#include "library/kit/vehicles/VehicleSymbols.h"

namespace sudrovan {

namespace {

constexpr double kGrid = 10;       // candidate centres this far apart
constexpr int kSamples = 7;        // per side of the piece, to tell what it covers
constexpr double kMargin = 6;      // kept clear around each emblem
constexpr double kWheelRoom = 10;  // beyond the tyre: the arch

// What a piece must keep off, in the picture's space.
struct Body {
    std::shared_ptr<rt::Container> vehicle;
    std::shared_ptr<rt::DisplayObject> outline, windows;
    std::vector<std::shared_ptr<rt::DisplayObject>> emblems;  // tested by shape
    std::vector<rt::Rect> keepOff;
    std::vector<std::pair<rt::Point, double>> wheels;
};

Body bodyOf(rt::ArtFiles& art, int petNo) {
    Body b;
    b.vehicle = buildVehicle(art, petNo);
    b.vehicle->setPosition(0, 0);
    b.outline = b.vehicle->getChildByName("outline");
    b.windows = b.vehicle->getChildByName("windows");
    if (auto emblems =
            std::dynamic_pointer_cast<rt::Container>(b.vehicle->getChildByName("emblems")))
        for (const auto& e : emblems->childList())
            // A patch may cover a handle: nothing else of the door is lost.
            if (e->name() != "handles")
                b.emblems.push_back(e);
    for (const char* name : {"wheelBack", "wheelFront"})
        if (auto w = b.vehicle->getChildByName(name))
            b.wheels.push_back({{w->x(), w->y()}, w->getBounds(w.get()).width / 2 + kWheelRoom});
    return b;
}

// How bad it is for a piece to cover `p`: glass, emblems and the air around the body most; the
// edge of a wheel arch less.
int cost(const Body& b, rt::Point p) {
    if (b.outline && !b.outline->hitTestPoint(p.x, p.y, true))
        return 4;
    if (b.windows && b.windows->hitTestPoint(p.x, p.y, true))
        return 4;
    for (const auto& r : b.keepOff)
        if (r.contains(p.x, p.y))
            return 4;
    for (const auto& e : b.emblems)
        for (rt::Point d :
             {rt::Point{0, 0}, {kMargin, 0}, {-kMargin, 0}, {0, kMargin}, {0, -kMargin}})
            if (e->hitTestPoint(p.x + d.x, p.y + d.y, true))
                return 4;
    for (const auto& [c, radius] : b.wheels)
        if (std::hypot(p.x - c.x, p.y - c.y) < radius)
            return 1;
    return 0;
}

// What the piece's sample points, over an ellipse of `size` at `c`, cost together.
int clashes(const Body& b, rt::Point c, rt::Point size) {
    int n = 0;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const double u = (i + 0.5) / kSamples * 2 - 1, v = (j + 0.5) / kSamples * 2 - 1;
            if (u * u + v * v > 1.2)
                continue;
            n += cost(b, {c.x + u * size.x / 2, c.y + v * size.y / 2});
        }
    return n;
}

rt::Point bestSpot(const Body& b, rt::Point size, rt::Point wanted) {
    const rt::Rect box =
        b.outline ? b.outline->getBounds(b.vehicle.get()) : rt::Rect{-350, -140, 700, 280};
    rt::Point best = wanted;
    double bestScore = std::numeric_limits<double>::max();
    for (double y = box.y + size.y / 2; y <= box.y + box.height - size.y / 2; y += kGrid)
        for (double x = box.x + size.x / 2; x <= box.x + box.width - size.x / 2; x += kGrid) {
            // A clash weighs more than any distance on the body.
            const double score =
                clashes(b, {x, y}, size) * 1e4 + std::hypot(x - wanted.x, y - wanted.y);
            if (score < bestScore)
                bestScore = score, best = {x, y};
        }
    return best;
}

}  // namespace

RepairSpots repairSpots(rt::ArtFiles& art, int petNo, rt::Point patch, rt::Point filler) {
    Body b = bodyOf(art, petNo);
    RepairSpots spots;
    spots.patch = bestSpot(b, patch, {10, 28});
    // The filler keeps off the patch too.
    b.keepOff.push_back(
        {spots.patch.x - patch.x / 2, spots.patch.y - patch.y / 2, patch.x, patch.y});
    spots.filler = bestSpot(b, filler, {-150, -12});
    return spots;
}

}  // namespace sudrovan
