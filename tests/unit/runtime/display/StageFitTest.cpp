// The stage's fit to a device of any shape: stretched by default, or kept round and centred.
#include "runtime/display/StageFit.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct FitCase {
    int w, h;
    double scale;
    double offsetX, offsetY;
};

class KeepFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(KeepFit, ScalesTheSameBothWaysAndCentresTheStage) {
    const FitCase c = GetParam();
    const StageFit f = fitStage(FitMode::Keep, 1280, 768, c.w, c.h);
    EXPECT_NEAR(f.scaleX, c.scale, 1e-3);
    EXPECT_NEAR(f.scaleY, c.scale, 1e-3);
    EXPECT_EQ(f.offsetX, c.offsetX);
    EXPECT_EQ(f.offsetY, c.offsetY);
    // Corners of the stage land inside the device, and input maps back onto them.
    const Point far = f.toDevice({1280, 768});
    EXPECT_LE(far.x, c.w + 1e-9);
    EXPECT_LE(far.y, c.h + 1e-9);
    const Point back = f.toStage(f.toDevice({321, 123}));
    EXPECT_NEAR(back.x, 321, 1e-9);
    EXPECT_NEAR(back.y, 123, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, KeepFit,
    ::testing::Values(FitCase{2048, 1536, 1.6, 0, 153},      // 4:3 tablet: bands above and below
                      FitCase{2400, 1080, 1.40625, 300, 0},  // 20:9 phone: bands at the sides
                      FitCase{1280, 768, 1, 0, 0}));

TEST(ExactFit, StretchesToTheDeviceAsBefore) {
    const StageFit f = fitStage(FitMode::Exact, 1280, 768, 2400, 1080);
    EXPECT_DOUBLE_EQ(f.scaleX, 2400.0 / 1280);
    EXPECT_DOUBLE_EQ(f.scaleY, 1080.0 / 768);
    EXPECT_EQ(f.offsetX, 0);
    EXPECT_EQ(f.width, 2400);
    EXPECT_EQ(fitModeNamed("keep"), FitMode::Keep);
    EXPECT_EQ(fitModeNamed("exact"), FitMode::Exact);
    EXPECT_FALSE(fitModeNamed("stretch"));
}

}  // namespace
}  // namespace rt
