// Path data grammar: every command in both cases, implicit repeats, compact numbers, arcs, errors.
#include "runtime/art/SvgPathData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/art/SvgShapes.h"

namespace rt::svg {
namespace {

std::string ops(const std::vector<PathCommand>& cmds) {
    std::string s;
    for (const auto& c : cmds)
        s += "MLCZ"[static_cast<int>(c.op)];
    return s;
}

Point endPoint(const PathCommand& c) {
    return c.op == PathOp::CurveTo ? c.p[2] : c.p[0];
}

TEST(SvgPathData, CommandsAndTheirEndPoints) {
    struct Case {
        const char* d;
        const char* ops;
        Point last;
        Rect bounds;
    };
    const Case cases[] = {
        {"M10 10 L20 10 L20 20", "MLL", {20, 20}, {10, 10, 10, 10}},
        {"M10 10 20 10 20 20", "MLL", {20, 20}, {10, 10, 10, 10}},  // implicit line-tos
        {"m10 10 10 0 0 10", "MLL", {20, 20}, {10, 10, 10, 10}},    // relative ones
        {"M0 0 H10 V5 h-5 v5", "MLLLL", {5, 10}, {0, 0, 10, 10}},
        {"M0 0 C0 10 10 10 10 0", "MC", {10, 0}, {0, 0, 10, 7.5}},
        {"M0 0 c0 10 10 10 10 0 s10 -10 10 0", "MCC", {20, 0}, {0, -7.5, 20, 15}},
        {"M0 0 Q5 10 10 0 T20 0", "MCC", {20, 0}, {0, -5, 20, 10}},
        {"M0 0 q5 10 10 0 t10 0", "MCC", {20, 0}, {0, -5, 20, 10}},
        {"M0 50 A50 50 0 0 1 100 50", "MCC", {100, 50}, {0, 0, 100, 50}},   // upper half circle
        {"M0 50 A50 50 0 0 0 100 50", "MCC", {100, 50}, {0, 50, 100, 50}},  // lower half
        // Compact flags; the large arc of a chord equal to the radius turns 300°.
        {"M0 0 a10 10 0 1010 0", "MCCCC", {10, 0}, {-5, 0, 20, 10 + std::sqrt(75.0)}},
        {"M0 0 A1 1 0 0 1 10 0", "MCC", {10, 0}, {0, -5, 10, 5}},          // radius grown to fit
        {"M0 0 A0 5 0 0 1 10 0", "ML", {10, 0}, {0, 0, 10, 0}},            // zero radius: a line
        {"M0 0 L10 0 10 10 Z L-5 0", "MLLZML", {-5, 0}, {-5, 0, 15, 10}},  // after Z, from start
        {"M1.5.5-1-1e1", "ML", {-1, -10}, {-1, -10, 2.5, 10.5}},
        {"M0,0 L 10,0 z m 5 5 l 1 1", "MLZML", {6, 6}, {0, 0, 10, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        const PathData data = parsePathData(c.d);
        EXPECT_TRUE(data.ok);
        ASSERT_FALSE(data.commands.empty());
        EXPECT_EQ(ops(data.commands), c.ops);
        const Point last = endPoint(data.commands.back());
        EXPECT_NEAR(last.x, c.last.x, 1e-9);
        EXPECT_NEAR(last.y, c.last.y, 1e-9);
        const Rect b = pathBounds(data.commands);
        EXPECT_NEAR(b.x, c.bounds.x, 0.05);
        EXPECT_NEAR(b.y, c.bounds.y, 0.05);
        EXPECT_NEAR(b.width, c.bounds.width, 0.05);
        EXPECT_NEAR(b.height, c.bounds.height, 0.05);
    }
}

TEST(SvgPathData, ArcsStayOnTheEllipse) {
    // A full turn split in two large arcs, rotated 30°: every cubic end lies on the ellipse.
    const PathData data = parsePathData("M10 0 A10 5 30 1 1 -10 0 A10 5 30 1 1 10 0");
    ASSERT_TRUE(data.ok);
    const double phi = 30 * M_PI / 180;
    for (const auto& c : data.commands) {
        if (c.op != PathOp::CurveTo)
            continue;
        const Point p = c.p[2];
        const double u = std::cos(phi) * p.x + std::sin(phi) * p.y;
        const double v = -std::sin(phi) * p.x + std::cos(phi) * p.y;
        // (10,0) and (-10,0) are not on a 10×5 ellipse tilted 30°: the radii are scaled up to fit.
        EXPECT_GT(u * u / 100 + v * v / 25, 0.99);
    }
    // The midpoint of a quarter-circle cubic stays within a hair of the circle.
    const PathData quarter = parsePathData("M10 0 A10 10 0 0 1 0 10");
    ASSERT_EQ(quarter.commands.size(), 2u);
    const auto& q = quarter.commands[1];
    const Point p0{10, 0};
    const Point mid{(p0.x + 3 * q.p[0].x + 3 * q.p[1].x + q.p[2].x) / 8,
                    (p0.y + 3 * q.p[0].y + 3 * q.p[1].y + q.p[2].y) / 8};
    EXPECT_NEAR(std::hypot(mid.x, mid.y), 10, 0.01);
}

TEST(SvgPathData, ErrorsKeepWhatCameBefore) {
    struct Case {
        const char* d;
        const char* ops;
    };
    const Case cases[] = {
        {"M0 0 L10 0 L20", "ML"},       // incomplete pair
        {"L10 0", ""},                  // must start with a move
        {"M0 0 L10 0 X 5 5", "ML"},     // unknown command
        {"M0 0 L10 0 Z 5 5", "MLZ"},    // numbers after Z
        {"M0 0 A5 5 0 2 0 10 0", "M"},  // a flag must be 0 or 1
        {"10 10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        const PathData data = parsePathData(c.d);
        EXPECT_FALSE(data.ok);
        EXPECT_EQ(ops(data.commands), c.ops);
    }
    EXPECT_TRUE(parsePathData("").ok);
    EXPECT_TRUE(parsePathData("  ").commands.empty());
}

// Endpoints at the edge of a double overflow inside the arc's centre computation: the arc is drawn
// as a line to its endpoint, never as a count of pieces taken from NaN.
TEST(SvgPathData, ArcsWithHugeOrOverflowingEndpointsBecomeLines) {
    for (const char* d : {"M0 0 A5 5 0 0 1 -1e308 5", "M1e308 0 A1e308 1e308 0 1 1 -1e308 -1e308",
                          "M0 0 A1e-300 1e300 90 0 0 1e300 1"}) {
        SCOPED_TRACE(d);
        const PathData data = parsePathData(d);
        ASSERT_TRUE(data.ok);
        ASSERT_GE(data.commands.size(), 2u);
        EXPECT_LE(data.commands.size(), 6u);
        // Points a painter would be handed: none may be NaN (a cubic through NaN, before).
        for (const auto& c : data.commands)
            for (const Point& p : c.p)
                EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    }
}

}  // namespace
}  // namespace rt::svg
