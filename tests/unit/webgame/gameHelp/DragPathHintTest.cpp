// The hint hand of a drag: the way of one trip, and the hand on a stage going from the piece to
// the target, starting over when shown again, and put back as it was when stopped.
#include "webgame/gameHelp/DragPathHint.h"

#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "fixtures/Boxes.h"
#include "runtime/display/Stage.h"

namespace sudrovan {
namespace {

using Hint = DragPathHint;

constexpr rt::Point kA{100, 100}, kB{500, 400};

struct PoseCase {
    int frame;
    rt::Point at;
    double alpha;
};

TEST(DragPathHintPose, OneTripGoesFromThePieceToTheTargetAndFades) {
    const int travelled = Hint::APPEAR + Hint::PRESS + Hint::TRAVEL;
    const PoseCase cases[] = {
        {Hint::APPEAR - 1, kA, 1},                     // down on the piece
        {Hint::APPEAR + Hint::PRESS - 1, kA, 1},       // pressing it
        {travelled - 1, kB, 1},                        // arrived
        {travelled + Hint::REST - 1, kB, 1},           // resting on the target
        {travelled + Hint::REST + Hint::FADE, kB, 0},  // gone
        {Hint::TRIP + Hint::APPEAR - 1, kA, 1},        // and again
    };
    for (const auto& c : cases) {
        const auto p = Hint::pose(c.frame, kA, kB);
        EXPECT_DOUBLE_EQ(p.at.x, c.at.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.at.y, c.at.y) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.alpha, c.alpha) << "frame " << c.frame;
    }
    // Half way through the travel it is half way there, on the straight line.
    const auto mid = Hint::pose(Hint::APPEAR + Hint::PRESS + Hint::TRAVEL / 2 - 1, kA, kB);
    EXPECT_NEAR(mid.at.x, (kA.x + kB.x) / 2, 1);
    EXPECT_NEAR((mid.at.y - kA.y) / (mid.at.x - kA.x), (kB.y - kA.y) / (kB.x - kA.x), 1e-9);
    EXPECT_LT(Hint::pose(0, kA, kB).alpha, 1) << "it comes in softly";
}

// A square of side 2 × `half` around `at`.
std::shared_ptr<rt::Container> square(rt::Point at, double half) {
    return rt::testing::box("", at.x - half, at.y - half, 2 * half, 2 * half);
}

class PathHint : public ::testing::Test {
  protected:
    GameApplication app;
    std::shared_ptr<rt::Container> scene = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> piece = square(kA, 30);
    std::shared_ptr<rt::Container> target = square(kB, 50);
    // A hand whose drawing hangs below its origin, its fingertip 10 px down the middle.
    std::shared_ptr<rt::Container> hand = std::make_shared<rt::Container>();
    DragPathHint hint;

    void SetUp() override {
        hand->graphics().beginFill(0xFFCC99);
        hand->graphics().drawRect(-20, 10, 40, 60);
        hand->graphics().endFill();
        hand->setPosition(100, 160);
        hand->setAlpha(0.8);
        scene->setPosition(30, 20);  // the path is found whatever the scene's place
        for (auto& o : {piece, target, hand})
            scene->addChild(o);
        app.stage().addChild(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    rt::Point fingertip() const { return {hand->x(), hand->y() + 10}; }
};

TEST_F(PathHint, TheFingertipTravelsFromThePieceToTheTargetAgainAndAgain) {
    hint.start(hand, piece, target);
    ASSERT_TRUE(hint.running());
    frames(Hint::APPEAR + Hint::PRESS - 1);
    EXPECT_DOUBLE_EQ(fingertip().x, kA.x);
    EXPECT_DOUBLE_EQ(fingertip().y, kA.y);
    frames(Hint::TRAVEL);
    EXPECT_DOUBLE_EQ(fingertip().x, kB.x);
    EXPECT_DOUBLE_EQ(fingertip().y, kB.y);
    EXPECT_DOUBLE_EQ(hand->alpha(), 0.8);
    auto trail = scene->getChildByName("pathTrail");
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->mouseEnabled());
    EXPECT_LT(scene->getChildIndex(*trail), scene->getChildIndex(*hand)) << "under the hand";
    EXPECT_GT(trail->getBounds(scene.get()).width, 200) << "dotted along the way";
    frames(Hint::TRIP);
    EXPECT_DOUBLE_EQ(fingertip().x, kB.x) << "a trip later it has come again";
}

TEST_F(PathHint, HiddenAndShownAgainItStartsOverAndStoppedItIsAsItWas) {
    hint.start(hand, piece, target);
    frames(Hint::APPEAR + Hint::PRESS + Hint::TRAVEL / 2);
    hand->setVisible(false);
    frames(3);
    EXPECT_FALSE(scene->getChildByName("pathTrail")->visible());
    hand->setVisible(true);
    frames(Hint::APPEAR + Hint::PRESS);
    EXPECT_DOUBLE_EQ(fingertip().x, kA.x) << "back on the piece";
    hint.stop();
    EXPECT_FALSE(hint.running());
    EXPECT_EQ(scene->getChildByName("pathTrail"), nullptr);
    EXPECT_DOUBLE_EQ(hand->x(), 100);
    EXPECT_DOUBLE_EQ(hand->y(), 160);
    EXPECT_DOUBLE_EQ(hand->alpha(), 0.8);
    frames(5);
    EXPECT_DOUBLE_EQ(hand->x(), 100);
}

// A pull: the fingertip goes along the arrow the way it points, on its middle line.
TEST_F(PathHint, AlongAnArrowItGoesFromItsLeftEndToItsRight) {
    auto arrow = rt::testing::box("arrow", 120, 440, 360, 120);  // around (300, 500)
    scene->addChild(arrow);
    hint.startAlong(hand, arrow);
    frames(Hint::APPEAR + Hint::PRESS - 1);
    const rt::Point start = fingertip();
    frames(Hint::TRAVEL);
    const rt::Point end = fingertip();
    EXPECT_DOUBLE_EQ(start.y, 500);
    EXPECT_DOUBLE_EQ(end.y, 500);
    EXPECT_GT(start.x, 300 - 180);
    EXPECT_LT(end.x, 300 + 180);
    EXPECT_GE(end.x - start.x, 240) << "two thirds of the arrow's length";
}

TEST_F(PathHint, ATargetGoneEndsTheHint) {
    hint.start(hand, piece, target);
    frames(2);
    scene->removeChild(*target);
    target.reset();
    frames(1);
    EXPECT_FALSE(hint.running());
    EXPECT_DOUBLE_EQ(hand->x(), 100);
}

}  // namespace
}  // namespace sudrovan
