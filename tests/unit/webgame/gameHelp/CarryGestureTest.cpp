// Carrying a piece onto its target as a small child does it: a drag, a tap and a tap, a double
// tap, a tap on the target first, a drag that ends nowhere, an overlay that takes the press.
#include "webgame/gameHelp/CarryGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "fixtures/Fingers.h"
#include "fixtures/QuietTrace.h"
#include "runtime/display/Stage.h"

namespace sudrovan {
namespace {

constexpr rt::Point kRest{100, 100};    // the piece, 60 x 60 around it
constexpr rt::Point kTarget{600, 400};  // the target, a circle of radius 50
constexpr rt::Point kElsewhere{900, 150};

std::shared_ptr<rt::Container> shape(rt::Point at, bool round) {
    auto c = std::make_shared<rt::Container>();
    c->graphics().beginFill(0x808080);
    if (round)
        c->graphics().drawCircle(0, 0, 50);
    else
        c->graphics().drawRect(-30, -30, 60, 60);
    c->graphics().endFill();
    c->setPosition(at.x, at.y);
    return c;
}

class Carry : public ::testing::TestWithParam<CarryGesture::Reach> {
  protected:
    rt::testing::QuietTrace quiet;  // no sounds are loaded
    GameApplication app;
    std::shared_ptr<rt::Container> piece = shape(kRest, false);
    std::shared_ptr<rt::Container> target = shape(kTarget, true);
    std::unique_ptr<CarryGesture> gesture = std::make_unique<CarryGesture>();
    std::vector<std::string> calls;

    void SetUp() override {
        app.stage().addChild(target);
        app.stage().addChild(piece);
        arm(GetParam());
    }
    // The owner's part: the piece follows the pointer while held and goes home when let go.
    void arm(CarryGesture::Reach reach) {
        gesture->arm(piece, target, reach,
                     {.pickUp =
                          [this] {
                              calls.push_back("pickUp");
                              piece->startDrag(true);
                          },
                      .reached =
                          [this] {
                              calls.push_back("reached");
                              piece->stopDrag();
                          },
                      .goHome =
                          [this] {
                              calls.push_back("goHome");
                              piece->stopDrag();
                              piece->setPosition(kRest.x, kRest.y);
                          }});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    void tap(rt::Point p) { rt::testing::tap(app, p); }
    void drag(rt::Point from, rt::Point to) {
        app.pointerMove(from.x, from.y);
        app.pointerDown(from.x, from.y);
        for (int i = 1; i <= 6; ++i) {
            app.pointerMove(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
            frames(1);
        }
        app.pointerUp(to.x, to.y);
        frames(1);
    }
    using Calls = std::vector<std::string>;
};

TEST_P(Carry, ATapPicksThePieceUpAndATapOnTheTargetPutsItThere) {
    tap(kRest);
    EXPECT_TRUE(gesture->carried());
    EXPECT_EQ(calls, Calls{"pickUp"});
    frames(24);
    EXPECT_TRUE(gesture->carried()) << "it waits with the child";
    tap(kTarget);
    EXPECT_EQ(calls, (Calls{"pickUp", "reached"}));
    EXPECT_FALSE(gesture->armed());
    tap(kRest);
    EXPECT_EQ(calls.size(), 2u) << "over: a press on the piece does nothing";
}

TEST_P(Carry, ATapElsewhereOrASecondTapOnThePieceSendsItHomeArmedStill) {
    for (const rt::Point second : {kElsewhere, kRest}) {
        calls.clear();
        tap(kRest);
        tap(second);
        EXPECT_EQ(calls, (Calls{"pickUp", "goHome"}));
        EXPECT_FALSE(gesture->holding());
        EXPECT_TRUE(gesture->armed());
    }
    drag(kRest, kTarget);
    EXPECT_EQ(calls.back(), "reached");
}

TEST_P(Carry, ADragThatEndsNowhereGoesHomeAndTheNextOneLands) {
    drag(kRest, kElsewhere);
    EXPECT_EQ(calls, (Calls{"pickUp", "goHome"}));
    EXPECT_EQ(piece->x(), kRest.x);
    drag(kRest, kTarget);
    EXPECT_EQ(calls, (Calls{"pickUp", "goHome", "pickUp", "reached"}));
}

// Picked up with a tap, then dragged instead: the drag decides.
TEST_P(Carry, ADragOfTheCarriedPieceEndsIt) {
    tap(kRest);
    drag(kRest, {300, 600});
    EXPECT_EQ(calls, (Calls{"pickUp", "goHome"}));
    tap(kRest);
    drag(kRest, kTarget);
    EXPECT_EQ(calls.back(), "reached");
}

TEST_P(Carry, ATapOnTheTargetFirstWobblesThePieceAndMovesNothing) {
    tap(kTarget);
    frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(piece->rotation(), 0) << "the piece wobbles: take me first";
    EXPECT_EQ(piece->x(), kRest.x);
    frames(24);
    tap(kRest);
    tap(kTarget);
    EXPECT_EQ(calls, (Calls{"pickUp", "reached"}));
}

TEST_P(Carry, AnOverlayTakingThePressSendsACarriedPieceHome) {
    tap(kRest);
    app.pointerMove(kTarget.x - 200, kTarget.y);
    app.pointerDown(kTarget.x - 200, kTarget.y);
    app.stage().cancelPress();
    EXPECT_EQ(calls, (Calls{"pickUp", "goHome"}));
    app.pointerMove(kTarget.x, kTarget.y);
    frames(2);
    EXPECT_EQ(calls.size(), 2u) << "nothing is carried over the target";
}

// A dialog that comes up while a tapped piece is carried (the back key, the resume screen) takes
// the taps and the pointer: the work under it does not go on; the piece goes home.
TEST_P(Carry, AnOverlayOverTheTargetKeepsACarriedPieceFromLandingUnderIt) {
    tap(kRest);
    auto overlay = shape(kTarget, false);
    overlay->setScale(20);
    app.stage().addChild(overlay);
    app.pointerMove(kTarget.x, kTarget.y);
    frames(2);
    tap(kTarget);
    EXPECT_EQ(calls, (Calls{"pickUp", "goHome"}));
    tap(kTarget);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(piece->rotation(), 0) << "no wobble under the dialog either";

    app.stage().removeChild(*overlay);
    tap(kRest);
    tap(kTarget);
    EXPECT_EQ(calls.back(), "reached");
}

// A dialog that comes up between the two taps (the back key) takes the rest of the carry too,
// with no button held: the press that closes it must not put the piece on the target below.
TEST_P(Carry, AnOverlayComingUpBetweenTheTapsSendsTheCarriedPieceHome) {
    tap(kRest);
    ASSERT_FALSE(app.stage().pointerPressed());
    app.stage().cancelPress();
    EXPECT_EQ(calls, (Calls{"pickUp", "goHome"}));
    EXPECT_FALSE(gesture->holding());
    tap(kTarget);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_P(Carry, AHookMayEndItsOwnerGestureAndAll) {
    gesture->arm(piece, target, GetParam(),
                 {.pickUp = [this] { piece->startDrag(true); },
                  .reached = [this] { gesture.reset(); },
                  .goHome = [] {}});
    drag(kRest, kTarget);
    EXPECT_EQ(gesture, nullptr);
    tap(kRest);
}

INSTANTIATE_TEST_SUITE_P(BothReaches, Carry,
                         ::testing::Values(CarryGesture::Reach::OnTheWay,
                                           CarryGesture::Reach::WhereLetGo),
                         [](const auto& info) {
                             return info.param == CarryGesture::Reach::OnTheWay ? "OnTheWay"
                                                                                : "WhereLetGo";
                         });

TEST(CarryOnTheWay, ThePieceLandsAsSoonAsThePointerIsOverTheTarget) {
    GameApplication app;
    auto piece = shape(kRest, false), target = shape(kTarget, true);
    app.stage().addChild(target);
    app.stage().addChild(piece);
    CarryGesture onTheWay, whereLetGo;
    int reachedOnTheWay = 0;
    onTheWay.arm(piece, target, CarryGesture::Reach::OnTheWay,
                 {.pickUp = [] {}, .reached = [&] { ++reachedOnTheWay; }, .goHome = [] {}});
    app.pointerDown(kRest.x, kRest.y);
    app.pointerMove(kTarget.x, kTarget.y);
    EXPECT_EQ(reachedOnTheWay, 0);
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(reachedOnTheWay, 1) << "on the frame, still held";
    app.pointerMove(kElsewhere.x, kElsewhere.y);
    app.pointerUp(kElsewhere.x, kElsewhere.y);

    int reachedWhereLetGo = 0, home = 0;
    whereLetGo.arm(
        piece, target, CarryGesture::Reach::WhereLetGo,
        {.pickUp = [] {}, .reached = [&] { ++reachedWhereLetGo; }, .goHome = [&] { ++home; }});
    app.pointerDown(kRest.x, kRest.y);
    app.pointerMove(kTarget.x, kTarget.y);
    app.runFrame(app.frameMilliseconds());
    app.pointerMove(kElsewhere.x, kElsewhere.y);
    app.pointerUp(kElsewhere.x, kElsewhere.y);
    EXPECT_EQ(reachedWhereLetGo, 0) << "passing over it is not letting go on it";
    EXPECT_EQ(home, 1);
}

}  // namespace
}  // namespace sudrovan
