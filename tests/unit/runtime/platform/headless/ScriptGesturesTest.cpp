/*
 * Checks the arithmetic behind scripted gestures: milliseconds into frame counts, a drag into
 * steps, and a rectangle into the stops of a sweep. The functions are called directly with literal
 * inputs, so no stage or script takes part. The sweep tests complement each other: one fixes the
 * exact order of the stops, one proves coverage of a larger area, and one takes areas too small
 * for the normal spacing.
 */
#include "runtime/platform/headless/ScriptGestures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt::script {
namespace {

TEST(ScriptGestures, MillisecondsRoundUpToWholeFrames) {
    // A frame lasts about 41.67 ms, so 41 ms fits in one frame and 42 ms needs two. Exact
    // multiples such as 500 ms (12 frames) must not gain a frame through floating point error.
    const double frame = 1000.0 / 24;
    struct Case {
        double ms;
        long frames;
    };
    for (const Case c :
         {Case{0, 0}, Case{1, 1}, Case{41, 1}, Case{42, 2}, Case{500, 12}, Case{1000, 24},
          Case{1001, 25}, Case{2625, 63}, Case{2000, 48}, Case{60000, 1440}}) {
        EXPECT_EQ(framesFor(c.ms, frame), c.frames) << c.ms << " ms";
    }
}

TEST(ScriptGestures, DragStepsAreEvenAndEndExactlyOnTheTarget) {
    const Point from{0.1, 0.7}, to{123.4, -56.7};
    const std::vector<Point> steps = dragSteps(from, to, 7);
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps.back(), to);  // exact, not merely near
    Point previous = from;
    for (const Point& p : steps) {
        EXPECT_NEAR(p.x - previous.x, (to.x - from.x) / 7, 1e-9);
        EXPECT_NEAR(p.y - previous.y, (to.y - from.y) / 7, 1e-9);
        previous = p;
    }
    EXPECT_EQ(dragSteps(from, to, 1), std::vector<Point>{to});
}

TEST(ScriptGestures, SweepZigZagsRowsTwentyApartInsideTheArea) {
    const std::vector<Point> pass = sweepPass({100, 50, 60, 45});
    // Stops at x 110, 130, 150 (170 is outside); rows at y 60, 80 (100 is outside).
    const std::vector<Point> expected{{110, 60}, {130, 60}, {150, 60},
                                      {150, 80}, {130, 80}, {110, 80}};
    EXPECT_EQ(pass, expected);
}

TEST(ScriptGestures, SweepCoversTheWholeAreaWithinHalfASpacing) {
    const Rect area{3, 7, 200, 120};
    const std::vector<Point> pass = sweepPass(area);
    // Stops 20 apart give 200 / 20 = 10 columns and 120 / 20 = 6 rows.
    EXPECT_EQ(pass.size(), 10u * 6u);
    for (const Point& p : pass)
        EXPECT_TRUE(area.contains(p.x, p.y));
    // Every pixel centre of the area lies within 10 px (each axis) of some stop.
    for (double y = area.top() + 0.5; y < area.bottom(); y += 7) {
        for (double x = area.left() + 0.5; x < area.right(); x += 7) {
            bool near = false;
            for (const Point& p : pass) {
                near = near || (std::abs(p.x - x) <= 10 && std::abs(p.y - y) <= 10);
            }
            EXPECT_TRUE(near) << x << "," << y;
        }
    }
}

TEST(ScriptGestures, ThinOrEmptyAreasStillGetOneStopPerSide) {
    // The height of 6 is too thin for a row at 10, so the single row moves to the middle, 3. The
    // stop at x 50 would lie on the right edge and is left out.
    EXPECT_EQ(sweepPass({0, 0, 50, 6}), (std::vector<Point>{{10, 3}, {30, 3}}));
    EXPECT_EQ(sweepPass({5, 5, 0, 0}), (std::vector<Point>{{5, 5}}));
}

}  // namespace
}  // namespace rt::script
