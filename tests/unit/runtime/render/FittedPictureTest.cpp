// The stage on a device of another shape: the picture kept round and centred, the bands drawn on
// from just inside its edges, so that an outline along an edge is not smeared across a band.
#include "runtime/render/FittedPicture.h"

#include <gtest/gtest.h>

#include "fixtures/Boxes.h"
#include "fixtures/Pictures.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

using testing::pixel;

constexpr uint32_t kSky = 0x8FD3FF, kFloor = 0x5B6170, kOutline = 0x2B2B3A;

// Sky over floor, with the inner half of an outline (2 px) down each side and along the top, as a
// hill stroked along the stage's edges leaves.
class Fitted : public ::testing::Test {
  protected:
    Application app{1280, 768, 24, 1};

    void SetUp() override {
        using testing::box;
        app.stage().addChild(box("sky", 0, 0, 1280, 500, kSky));
        app.stage().addChild(box("floor", 0, 500, 1280, 268, kFloor));
        app.stage().addChild(box("left", 0, 0, 2, 768, kOutline));
        app.stage().addChild(box("right", 1278, 0, 2, 768, kOutline));
        app.stage().addChild(box("top", 0, 0, 1280, 2, kOutline));
    }
};

TEST_F(Fitted, SideBandsGoOnWithTheBackdropNotTheOutline) {
    const StageFit fit = fitStage(FitMode::Keep, 1280, 768, 2400, 1080);
    ASSERT_EQ(fit.offsetX, 300);
    auto out = renderFitted(app.stage(), fit, 2400, 1080);
    for (const int x : {10, 150, 295, 2110, 2390}) {
        EXPECT_EQ(pixel(out.get(), x, 300), kSky) << "x " << x;
        EXPECT_EQ(pixel(out.get(), x, 900), kFloor) << "x " << x;
    }
    EXPECT_EQ(pixel(out.get(), 301, 300), kOutline) << "the stage itself is drawn as it is";
    EXPECT_EQ(pixel(out.get(), 1200, 300), kSky);
}

TEST_F(Fitted, BandsAboveGoOnWithTheSkyBelowFloor) {
    const StageFit fit = fitStage(FitMode::Keep, 1280, 768, 2048, 1536);
    ASSERT_GT(fit.offsetY, 100);
    auto out = renderFitted(app.stage(), fit, 2048, 1536);
    EXPECT_EQ(pixel(out.get(), 1000, 20), kSky);
    EXPECT_EQ(pixel(out.get(), 1000, 1520), kFloor);
}

}  // namespace
}  // namespace rt
