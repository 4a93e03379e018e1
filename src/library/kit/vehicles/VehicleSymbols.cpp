/*
 * Builds vehicles from their art files and offers them as two clips, one with the plain vehicle
 * and one with it fitted into a round badge. The vehicle table supplies the art file and the rim
 * colour, and the thumbnail reuses the plain vehicle's builder. Drawings are built by the
 * placements' factories, not while the clips are being defined.
 */
#include "library/kit/vehicles/VehicleSymbols.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "library/kit/vehicles/VehicleInfo.h"
#include "runtime/core/Trace.h"

namespace sudrovan {
namespace {

constexpr uint32_t kInk = 0x2B2B3A;
constexpr double kRimWidth = 13;
// The vehicle fits in this radius, leaving a margin of white inside the rim.
constexpr double kFitRadius = kThumbRadius - kRimWidth - 2;

std::shared_ptr<rt::Container> drawBadge(uint32_t serviceColor) {
    auto badge = std::make_shared<rt::Container>();
    badge->setName("badge");
    auto& g = badge->graphics();
    g.lineStyle(4, kInk);
    g.beginFill(serviceColor);
    // The radius stops 2 short of kThumbRadius to leave room for the outer half of the 4 px line.
    // The white disc drawn later covers the middle, and what remains of this circle is the rim.
    g.drawCircle(0, 0, kThumbRadius - 2);
    g.endFill();
    rt::Gradient disc;
    disc.kind = rt::GradientKind::Radial;
    disc.cx = disc.fx = -18;
    disc.cy = disc.fy = -22;
    disc.r = kThumbRadius;
    disc.stops = {{0, {0xFFFFFF, 1}}, {1, {0xE3EEF8, 1}}};
    g.lineStyle(3, kInk);
    g.beginGradientFill(disc);
    g.drawCircle(0, 0, kThumbRadius - kRimWidth);
    g.endFill();
    badge->setMouseChildren(false);
    return badge;
}

}  // namespace

std::shared_ptr<rt::Container> buildVehicle(rt::ArtFiles& art, int petNo) {
    const VehicleInfo& info = vehicleInfo(petNo);
    const rt::ArtNode* node = art.part(std::string(info.file), "vehicle");
    if (!node) {
        // An empty container instead of null lets callers go on to position and measure the
        // result.
        auto empty = std::make_shared<rt::Container>();
        empty->setName("vehicle");
        return empty;
    }
    return rt::buildDisplay(*node);
}

std::shared_ptr<rt::Container> buildVehicleThumb(rt::ArtFiles& art, int petNo) {
    auto thumb = std::make_shared<rt::Container>();
    thumb->addChild(drawBadge(vehicleInfo(petNo).serviceColor));
    auto vehicle = buildVehicle(art, petNo);
    // Drops the offset given by the art; the final position follows from the bounds below.
    vehicle->setPosition(0, 0);
    const rt::Rect b = vehicle->getBounds(vehicle.get());
    // Fitting the half diagonal keeps the corners of the bounds inside the disc. Bounds of 200 by
    // 150 give 125, so the scale is 60 / 125 = 0.48; a centre at x = 10 is then moved by -4.8.
    // Bounds without size skip this, which avoids a division by zero.
    const double halfDiagonal = std::hypot(b.width / 2, b.height / 2);
    if (halfDiagonal > 0) {
        const double scale = kFitRadius / halfDiagonal;
        vehicle->setScale(scale);
        vehicle->setPosition(-(b.x + b.width / 2) * scale, -(b.y + b.height / 2) * scale);
    }
    thumb->addChild(vehicle);
    return thumb;
}

void defineVehicleSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto vehicles = std::make_shared<rt::Timeline>();
    vehicles->symbolName = "Vehicle";
    vehicles->totalFrames = kVehicleCount;
    auto thumbs = std::make_shared<rt::Timeline>();
    thumbs->symbolName = "VehicleThumb";
    thumbs->totalFrames = kVehicleCount;
    for (int n = 1; n <= kVehicleCount; ++n) {
        // n is captured by value, so each frame keeps its own vehicle number after the loop has
        // moved on.
        vehicles->placements.push_back(
            {"vehicle", n, n, [&art, n] { return buildVehicle(art, n); }, {}});
        // Badge and vehicle come as one piece: a thumbnail is never taken apart.
        thumbs->placements.push_back(
            {"thumb", n, n, [&art, n] { return buildVehicleThumb(art, n); }, {}});
    }
    library.defineClip(vehicles);
    library.defineClip(thumbs);
}

}  // namespace sudrovan
