/*
 * Dresses a vehicle's own rear wheel drawing for the wheel change. buildWheel takes a wheel, lays
 * a wear or shine overlay between rim and bolts, swaps the bolts for holes if asked, and tops a
 * new wheel with a twinkle, sizing the artwork by tyreRadius.
 */
#include "library/repair/WheelArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "library/repair/RepairArt.h"

namespace sudrovan {

namespace {
// The wear and shine overlays are drawn for a tyre of this radius.
constexpr double kArtRadius = 100;
constexpr int kBolts = 5;
}  // namespace

double tyreRadius(rt::ArtFiles& art, int petNo) {
    auto wheel = repairArt::vehiclePart(art, petNo, "wheelBack");
    auto tyre = wheel->getChildByName("tyre");
    if (!tyre)
        return 48;
    const rt::Rect b = tyre->getBounds(tyre.get());
    // Never below 10, so callers can divide by it. A tyre 100 wide gives 48, the same as the
    // fallback for a drawing without a tyre.
    return std::max(10.0, b.width / 2 - 2);
}

std::shared_ptr<rt::Container> buildWheel(rt::ArtFiles& art, int petNo, WheelLook look,
                                          WheelParts parts) {
    auto wheel = repairArt::vehiclePart(art, petNo, "wheelBack");
    wheel->setPosition(0, 0);
    wheel->setName("");
    const double r = tyreRadius(art, petNo);
    const double toArt = r / kArtRadius;
    auto overlay = repairArt::build(art, look == WheelLook::Worn ? "wear" : "shine");
    overlay->setScale(toArt);
    // Over the tyre and the rim, below the bolts.
    const int above = wheel->getChildByName("rim")
                          ? wheel->getChildIndex(*wheel->getChildByName("rim")) + 1
                          : wheel->numChildren();
    wheel->addChildAt(overlay, above);
    // Bolts are found by name, so taking one out does not disturb the search for the next. Each
    // hole takes its bolt's place and is scaled by its width: a bolt 36 wide gives 1.5. Names not
    // in the drawing are skipped.
    for (int i = 1; i <= kBolts; ++i) {
        auto bolt = wheel->getChildByName("bolt" + std::to_string(i));
        if (!bolt || parts.bolts)
            continue;
        auto hole = repairArt::build(art, "boltHole");
        hole->setPosition(bolt->x(), bolt->y());
        hole->setScale(bolt->getBounds(bolt.get()).width / 24);
        wheel->removeChild(*bolt);
        wheel->addChild(hole);
    }
    if (look == WheelLook::New) {
        auto twinkle = repairArt::build(art, "twinkle");
        twinkle->setPosition(-0.55 * r, -0.6 * r);
        twinkle->setScale(toArt * 1.1);
        wheel->addChild(twinkle);
    }
    wheel->setMouseChildren(false);
    return wheel;
}

}  // namespace sudrovan
