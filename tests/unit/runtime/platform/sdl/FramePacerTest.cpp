#include <gtest/gtest.h>

#include <cmath>

#include "runtime/platform/sdl/FramePacer.h"

namespace rt {
namespace {

constexpr double kFrame = 1000.0 / 24;

TEST(FramePacer, FirstFrameCoversOneFrameThenRealTime) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.beginFrame(5000, kFrame), kFrame);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(5000 + 43, kFrame), 43);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(5000 + 80, kFrame), 37);
}

TEST(FramePacer, LongGapsAreCutShortAndTheClockNeverRunsBack) {
    FramePacer pacer(100);
    pacer.beginFrame(0, kFrame);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(60000, kFrame), 100);  // suspended for a minute
    EXPECT_DOUBLE_EQ(pacer.beginFrame(59990, kFrame), 0);
}

TEST(FramePacer, FramesAreDueOnAFixedGridDespiteCoarseSleeps) {
    FramePacer pacer;
    double now = 0;
    pacer.beginFrame(now, kFrame);
    for (int i = 1; i <= 48; ++i) {
        now += 3;  // the frame's own work
        const double wait = pacer.waitFor(now);
        now += std::floor(wait) + (i % 3 == 0 ? 0.6 : 0.0);  // ms sleeps, sometimes late
        pacer.beginFrame(now, kFrame);
    }
    // 48 frames later two seconds have passed, not 48 rounding errors more or less.
    EXPECT_NEAR(now, 48 * kFrame, 1.0);
}

TEST(FramePacer, AfterFallingBehindItStartsANewGridInsteadOfRushing) {
    FramePacer pacer;
    pacer.beginFrame(0, kFrame);
    pacer.beginFrame(500, kFrame);  // a very slow frame
    EXPECT_NEAR(pacer.waitFor(500), kFrame, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.waitFor(500 + kFrame + 5), 0);
}

}  // namespace
}  // namespace rt
