// The big repair's rust patch and fuel filler find room on each vehicle's own body: never over its
// emblems (the red cross, the green cross, the check band, the lockers, the star) or its glass.
#include "library/task/RepairSpots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"

namespace sudrovan {
namespace {

constexpr rt::Point kPatch{150, 84}, kFiller{100, 100};

class RepairSpotsOf : public ::testing::TestWithParam<int> {
  protected:
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
};

// Whether `part` of the drawing shows anywhere in the middle of a piece of `size` at `c`.
bool under(const rt::DisplayObject& part, rt::Point c, rt::Point size) {
    for (double u : {-0.35, 0.0, 0.35})
        for (double v : {-0.35, 0.0, 0.35})
            if (part.hitTestPoint(c.x + u * size.x, c.y + v * size.y, true))
                return true;
    return false;
}

TEST_P(RepairSpotsOf, KeepOffTheEmblemsAndTheGlassAndStayOnTheBody) {
    const int n = GetParam();
    const RepairSpots spots = repairSpots(art, n, kPatch, kFiller);
    auto vehicle = buildVehicle(art, n);
    vehicle->setPosition(0, 0);
    auto emblems = std::dynamic_pointer_cast<rt::Container>(vehicle->getChildByName("emblems"));
    auto windows = vehicle->getChildByName("windows");
    auto outline = vehicle->getChildByName("outline");
    ASSERT_TRUE(emblems && windows && outline);
    for (const auto& [at, size] :
         {std::pair{spots.patch, kPatch}, std::pair{spots.filler, kFiller}}) {
        for (const auto& e : emblems->childList()) {
            if (e->name() == "handles")
                continue;  // a patch may cover a handle
            EXPECT_FALSE(under(*e, at, size)) << "vehicle " << n << " at " << at.x << "," << at.y;
        }
        EXPECT_FALSE(windows->hitTestPoint(at.x, at.y, true)) << "vehicle " << n;
        EXPECT_TRUE(outline->hitTestPoint(at.x, at.y, true)) << "vehicle " << n;
    }
    EXPECT_GT(std::hypot(spots.patch.x - spots.filler.x, spots.patch.y - spots.filler.y),
              (kPatch.x + kFiller.x) / 4)
        << "the filler keeps off the patch";
}

INSTANTIATE_TEST_SUITE_P(EachVehicle, RepairSpotsOf, ::testing::Range(1, kVehicleCount + 1));

}  // namespace
}  // namespace sudrovan
