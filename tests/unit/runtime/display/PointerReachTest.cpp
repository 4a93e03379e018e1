#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "fixtures/Boxes.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

using testing::square;

// stage → outer → inner → a 20 px square at (10, 10) of inner, inner at (100, 100) of outer:
// on the stage the square covers (110..130, 110..130). The point (300, 300) is on nothing until
// a change brings something there. Both containers take the pointer.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 768, 24);
    std::shared_ptr<Container> outer = std::make_shared<Container>();
    std::shared_ptr<Container> inner = std::make_shared<Container>();
    std::shared_ptr<Shape> piece = square(10, 10, 20);

    Scene() {
        outer->setName("outer");
        inner->setName("inner");
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(piece);
        inner->setPosition(100, 100);
    }
};

constexpr Point kAway{300, 300};

struct Change {
    std::string name;
    std::function<void(Scene&)> apply;
};

std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << c.name;
}

class PointerReach : public ::testing::TestWithParam<Change> {};

// Looked for where nothing is (so every container's reach is worked out and kept), then a change
// below the containers brings a drawing under the point: the next look finds it.
TEST_P(PointerReach, AChangeBelowBringsTheDrawingInReach) {
    Scene s;
    ASSERT_EQ(s.stage->hitTarget({120, 120}), s.inner.get());
    ASSERT_EQ(s.stage->hitTarget(kAway), s.stage.get());
    GetParam().apply(s);
    const DisplayObject* found = s.stage->hitTarget(kAway);
    ASSERT_NE(found, s.stage.get()) << "nothing found after the change";
    EXPECT_TRUE(s.outer->contains(*found)) << found->name();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PointerReach,
    ::testing::Values(Change{"PieceMoved", [](Scene& s) { s.piece->setPosition(195, 195); }},
                      Change{"InnerMoved", [](Scene& s) { s.inner->setPosition(285, 285); }},
                      Change{"InnerScaled", [](Scene& s) { s.inner->setScale(10); }},
                      Change{"InnerRotated",
                             [](Scene& s) {
                                 s.inner->setPosition(320, 280);
                                 s.inner->setRotation(90);
                             }},
                      Change{"PieceDrawnLarger",
                             [](Scene& s) {
                                 s.piece->graphics().clear();
                                 s.piece->graphics().beginFill(0x3366CC);
                                 s.piece->graphics().drawRect(0, 0, 400, 400);
                             }},
                      Change{"PieceAdded",
                             [](Scene& s) { s.inner->addChild(square(195, 195, 10)); }},
                      Change{"DeeperPieceAdded",
                             [](Scene& s) {
                                 auto deeper = std::make_shared<Container>();
                                 deeper->setName("deeper");
                                 s.inner->addChild(deeper);
                                 deeper->addChild(square(195, 195, 10));
                             }},
                      Change{"PieceMovedHereFromElsewhere",
                             [](Scene& s) {
                                 auto elsewhere = std::make_shared<Container>();
                                 s.stage->addChild(elsewhere);
                                 auto moved = square(195, 195, 10);
                                 elsewhere->addChild(moved);
                                 (void)s.stage->hitTarget({1000, 700});
                                 s.inner->addChild(moved);
                                 s.stage->setChildIndex(*elsewhere, 0);
                             }},
                      Change{"TextBoxWidened",
                             [](Scene& s) {
                                 auto text = std::make_shared<TextField>();
                                 text->setBoxSize(10, 10);
                                 s.inner->addChild(text);
                                 (void)s.stage->hitTarget(kAway);
                                 text->setBoxSize(300, 300);
                             }},
                      Change{"ContainerDrawingGrown",
                             [](Scene& s) {
                                 s.inner->graphics().beginFill(0xFF0000);
                                 s.inner->graphics().drawRect(180, 180, 40, 40);
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// A point on the very edge of a drawing reached through turned and scaled containers is found
// as the drawing's own test finds it: the reach leaves no sliver out.
TEST(PointerReachEdges, APointOnTheEdgeOfATurnedDrawingIsStillFound) {
    Scene s;
    s.outer->setScale(1.37);
    s.outer->setRotation(33.3);
    s.inner->setScaleX(0.71);
    int found = 0;
    for (double t = 0; t <= 1; t += 0.125) {
        // Points along the square's top edge, mapped out to the stage the way the tree maps them.
        const Point onEdge = s.piece->localToGlobal({20 * t, 0});
        const bool drawn = s.piece->hitTestPoint(onEdge.x, onEdge.y, true);
        const bool taken = s.stage->hitTarget(onEdge) == s.inner.get();
        EXPECT_EQ(taken, drawn) << "at " << t;
        found += taken;
    }
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace rt
