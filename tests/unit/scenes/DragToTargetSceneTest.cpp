// The drag-to-target operations on a small scene: a tool "gensui2" picked up through its rest
// "aa", a piece dragged itself, a tap that lets the clip go on, and the teardown.
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "fixtures/Fingers.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "scenes/DragToTargetScene.h"

namespace sudrovan {
namespace {

constexpr rt::Point kRest{100, 100};    // "aa" and "gensui2" at rest
constexpr rt::Point kTarget{500, 300};  // the round target "hit"
// It is also half the side of the target's bounding square, which lets a test stand inside the
// bounds and still miss the circle.
constexpr double kTargetRadius = 40;

// Builds a filled square centred on its own origin, so `at` is its middle and `half` reaches out
// to either side: the default 30 gives a 60 by 60 square. A press on `at` meets it in the centre.
std::shared_ptr<rt::Container> square(const char* name, rt::Point at, double half = 30) {
    auto c = std::make_shared<rt::Container>();
    c->setName(name);
    c->graphics().beginFill(0x808080);
    c->graphics().drawRect(-half, -half, 2 * half, 2 * half);
    c->graphics().endFill();
    c->setPosition(at.x, at.y);
    return c;
}

// Frame 1 drags the tool, frame 3 the piece itself, frame 5 waits for a tap, frame 6 ends.
class TinyScene : public DragToTargetScene {
  public:
    // Frames 2 and 4 get no script, so once a drop sets the clip going it plays through them to
    // the next frame that has one.
    explicit TinyScene(std::shared_ptr<const rt::Timeline> t) : DragToTargetScene(std::move(t)) {
        onFrame(1, [this] { onOneTargetDownUp("aa", "gensui2"); });
        onFrame(3, [this] { onOneTargetDownUp("aa"); });
        onFrame(5, [this] { onGoToTimeline("a"); });
        onFrame(6, [this] { finish(); });
    }
};

std::shared_ptr<rt::Timeline> tinyTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "TinyScene";
    t->totalFrames = 6;
    auto add = [&](const char* name, int first, int last, auto make) {
        t->placements.push_back({name, first, last, make, {}});
    };
    add("hit", 1, 6, [] {
        auto hit = std::make_shared<rt::Container>();
        hit->setName("hit");
        hit->graphics().beginFill(0xFF0000);
        hit->graphics().drawCircle(0, 0, kTargetRadius);
        hit->setPosition(kTarget.x, kTarget.y);
        // Starts fully transparent, so an alpha of 1 later proves that the scene revealed the
        // target on a drop.
        hit->setAlpha(0);
        return hit;
    });
    add("aa_shadow", 1, 4, [] { return square("aa_shadow", kRest, 34); });
    add("aa", 1, 2, [] { return square("aa", kRest); });
    // A second placement under the same name: the drag on frame 3 gets its own piece and does not
    // lean on the one whose mouse input the first drop switched off.
    add("aa", 3, 4, [] { return square("aa", kRest); });
    // The tool lies over the piece, and its blade over the tool's centre, so a press on kRest
    // meets a nested child as well as the two named squares.
    add("gensui2", 1, 2, [] {
        auto tool = square("gensui2", kRest, 20);
        tool->addChild(square("blade", {0, 0}, 5));
        return tool;
    });
    add("other", 1, 6, [] { return square("other", {900, 600}); });
    add("tip", 1, 6, [] { return square("tip", {100, 200}, 10); });
    add("tip2", 1, 6, [] { return square("tip2", {500, 200}, 10); });
    add("a", 5, 6, [] { return square("a", {700, 500}); });
    return t;
}

// Puts the scene inside a host container and counts END_OK there, because the scene reports its
// end to its parent. Tests start on frame 1 with the drag already armed.
class DragScene : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> host = std::make_shared<rt::Container>();
    std::shared_ptr<TinyScene> scene = std::make_shared<TinyScene>(tinyTimeline());
    int endOks = 0;
    // Declared after `host` and `endOks`, so it is destroyed before both.
    rt::Subscription onEnd;

    void SetUp() override {
        app.stage().addChild(host);
        host->addChild(scene);
        onEnd = rt::listen(*host, DragToTargetScene::END_OK, [this] { ++endOks; });
        // Runs the script of frame 1, which arms the drag. Without it a test that presses before
        // playing a frame would find nothing to pick up.
        app.runPendingScripts();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    std::shared_ptr<rt::DisplayObject> child(const char* name) const {
        return scene->getChildByName(name);
    }
    // A child that is absent counts as not shown, so a false result alone does not prove that the
    // child exists and is hidden.
    bool shown(const char* name) const { return child(name) && child(name)->visible(); }
    // Needs the child to be on the current frame; "gensui2", for one, is placed on frames 1 and 2
    // only.
    rt::Point at(const char* name) const { return {child(name)->x(), child(name)->y()}; }
    // Press at `from`, then move towards `to` with one frame per step, still holding.
    void dragTowards(rt::Point from, rt::Point to, int steps = 4) {
        app.pointerDown(from.x, from.y);
        // The last step lands exactly on `to`. From kRest to kTarget in four steps the pointer
        // visits (200,150), (300,200), (400,250) and (500,300), and a frame follows each move
        // because the target is looked for on the frame tick.
        for (int i = 1; i <= steps; ++i) {
            app.pointerMove(from.x + (to.x - from.x) * i / steps,
                            from.y + (to.y - from.y) * i / steps);
            frames(1);
        }
    }
    void tap(rt::Point p) { rt::testing::tap(app, p); }
    // Drags onto the target, lets go and plays to the next waiting frame.
    void completeDrag() {
        dragTowards(kRest, kTarget);
        // The drop has already happened by now and moved the clip on by one frame; the release and
        // one more frame bring it to the next script, from 1 over 2 to 3, or from 3 over 4 to 5.
        app.pointerUp(kTarget.x, kTarget.y);
        frames(1);
    }
};

TEST_F(DragScene, ArmingStopsTheClipAndShowsThePlainHint) {
    frames(3);
    EXPECT_EQ(scene->currentFrame(), 1);
    EXPECT_TRUE(scene->armed());
    EXPECT_TRUE(shown("tip"));
    EXPECT_FALSE(shown("tip2"));
    EXPECT_TRUE(shown("aa_shadow"));
}

TEST_F(DragScene, PressOnThePieceDragsTheFollowerAndSwapsTheHints) {
    app.pointerDown(kRest.x, kRest.y);
    // No frame runs before the checks: the follower has to move with the pointer event itself.
    app.pointerMove(300, 150);
    EXPECT_TRUE(scene->dragging());
    EXPECT_EQ(at("gensui2").x, 300);
    EXPECT_EQ(at("gensui2").y, 150);
    EXPECT_EQ(at("aa").x, kRest.x) << "the piece stays where it rests";
    EXPECT_EQ(scene->getChildIndex(*child("gensui2")), scene->numChildren() - 1);
    EXPECT_FALSE(shown("tip"));
    EXPECT_TRUE(shown("tip2"));
    EXPECT_FALSE(shown("aa_shadow"));
}

TEST_F(DragScene, TheTargetIsReachedWhileDraggingNotOnRelease) {
    dragTowards(kRest, kTarget);
    // Still pressed: the drop has happened on the frame tick that found the pointer over "hit".
    EXPECT_FALSE(scene->dragging());
    EXPECT_GE(scene->currentFrame(), 2);
    EXPECT_EQ(child("hit")->alpha(), 1);
    EXPECT_EQ(at("gensui2").x, kRest.x) << "the follower went home";
    EXPECT_TRUE(shown("aa")) << "with a follower the piece stays";
    // The resting piece stays visible on frame 2 but no longer takes the mouse, so it cannot start
    // another drag while the clip plays on.
    EXPECT_FALSE(child("aa")->mouseEnabled());
    EXPECT_TRUE(shown("tip"));
    EXPECT_TRUE(shown("aa_shadow"));
    app.pointerUp(kTarget.x, kTarget.y);
    frames(1);
    EXPECT_EQ(scene->currentFrame(), 3) << "played on to the next armed frame";
}

TEST_F(DragScene, OnlyTheShapeOfTheTargetCounts) {
    // Inside the target's bounding square, outside its circle.
    const rt::Point corner{kTarget.x + kTargetRadius - 4, kTarget.y + kTargetRadius - 4};
    // The corner is (536,336), 36 from the centre on both axes and so within the square of 40, but
    // about 51 away in a straight line. The step before it, (427,277), is outside the circle too,
    // so no frame tick finds the target.
    dragTowards(kRest, corner);
    EXPECT_TRUE(scene->dragging());
    EXPECT_EQ(scene->currentFrame(), 1);
}

TEST_F(DragScene, AFailedDropGoesHomeAndStaysArmed) {
    app.pointerDown(kRest.x, kRest.y);
    app.pointerMove(800, 150);
    frames(2);
    // Away from the target the release decides: the checks below run without another frame, so the
    // way home and the swapped hints must be complete when this call returns.
    app.pointerUp(800, 150);
    EXPECT_FALSE(scene->dragging());
    EXPECT_EQ(at("gensui2").x, kRest.x);
    EXPECT_EQ(at("gensui2").y, kRest.y);
    EXPECT_TRUE(shown("tip"));
    EXPECT_FALSE(shown("tip2"));
    EXPECT_EQ(scene->currentFrame(), 1);
    frames(3);
    EXPECT_EQ(scene->currentFrame(), 1) << "nothing is decided after the release";
    dragTowards(kRest, kTarget);
    EXPECT_GE(scene->currentFrame(), 2) << "the player can try again at once";
}

// A small child taps the tool, then taps where it goes; a second tap elsewhere sends it home.
TEST_F(DragScene, ATapPicksTheToolUpAndATapOnTheTargetPutsItThere) {
    tap(kRest);
    EXPECT_TRUE(scene->dragging()) << "still carried after the tap";
    // This tap starts with the tool already carried, so it decides the drop instead of picking
    // something up.
    tap({800, 150});
    EXPECT_FALSE(scene->dragging()) << "a tap away from the target sends it home";
    EXPECT_EQ(at("gensui2").x, kRest.x);
    EXPECT_EQ(scene->currentFrame(), 1);
    tap(kRest);
    tap(kTarget);
    EXPECT_FALSE(scene->dragging());
    EXPECT_GE(scene->currentFrame(), 2) << "the tap on the target is the drop";
}

TEST_F(DragScene, APieceWithoutFollowerIsDraggedItselfAndHiddenOnTheTarget) {
    completeDrag();
    ASSERT_EQ(scene->currentFrame(), 3);
    // Read before the press, because picking the piece up raises it to the top and the failed drop
    // must restore this very index.
    const int depth = scene->getChildIndex(*child("aa"));
    app.pointerDown(kRest.x, kRest.y);
    app.pointerMove(250, 400);
    EXPECT_EQ(at("aa").x, 250);
    EXPECT_EQ(scene->getChildIndex(*child("aa")), scene->numChildren() - 1);
    app.pointerUp(250, 400);
    EXPECT_EQ(at("aa").x, kRest.x) << "a failed drop sends the piece home";
    EXPECT_EQ(scene->getChildIndex(*child("aa")), depth) << "and back to its depth";
    dragTowards(kRest, kTarget);
    // With no follower the piece itself was dropped, so it is hidden rather than left at rest. It
    // can still be looked up because its placement lasts through frame 4.
    EXPECT_FALSE(child("aa")->visible());
    EXPECT_EQ(scene->currentFrame(), 4);
}

TEST_F(DragScene, ATapOnTheTargetFirstWobblesTheToolAndMovesNothing) {
    app.pointerMove(kTarget.x, kTarget.y);
    app.pointerDown(kTarget.x, kTarget.y);
    // Two frames with the finger held give the wobble time to turn the tool away from zero.
    frames(2);
    app.pointerUp(kTarget.x, kTarget.y);
    EXPECT_NE(child("gensui2")->rotation(), 0) << "the tool, not its hidden rest, says not yet";
    EXPECT_EQ(scene->currentFrame(), 1);
    EXPECT_FALSE(scene->dragging());
}

// The piece itself is carried and lies under the finger: the next tap still decides.
TEST_F(DragScene, APieceCarriedByATapGoesHomeOnATapElsewhere) {
    completeDrag();
    ASSERT_EQ(scene->currentFrame(), 3);
    tap(kRest);
    EXPECT_TRUE(scene->dragging());
    tap({800, 150});
    EXPECT_FALSE(scene->dragging());
    EXPECT_EQ(at("aa").x, kRest.x);
    tap(kRest);
    // The carried piece lies right under this second tap. It must count as a decision away from
    // the target, not as a fresh pick-up.
    tap(kRest);
    EXPECT_FALSE(scene->dragging()) << "a double tap puts it back";
    tap(kRest);
    tap(kTarget);
    EXPECT_GE(scene->currentFrame(), 4);
}

TEST_F(DragScene, APressAfterTheDropDoesNothing) {
    // Not completeDrag(): its extra frame would move on to frame 3, where the tool is gone and a
    // newly armed piece would answer the press.
    dragTowards(kRest, kTarget);
    app.pointerUp(kTarget.x, kTarget.y);
    ASSERT_EQ(scene->currentFrame(), 2) << "the dropped piece is still there";
    app.pointerDown(kRest.x, kRest.y);
    app.pointerMove(300, 300);
    EXPECT_FALSE(scene->dragging());
    EXPECT_EQ(at("gensui2").x, kRest.x);
}

TEST_F(DragScene, ATapLetsTheClipGoOnOnce) {
    completeDrag();
    completeDrag();
    ASSERT_EQ(scene->currentFrame(), 5);
    EXPECT_TRUE(scene->awaitingTap());
    frames(3);
    EXPECT_EQ(scene->currentFrame(), 5);
    // The middle of "a". The tap clears the waiting state at once, but the clip moves only with
    // the next frame, so END_OK is still uncounted in between.
    app.pointerDown(700, 500);
    app.pointerUp(700, 500);
    EXPECT_FALSE(scene->awaitingTap());
    EXPECT_EQ(endOks, 0);
    frames(1);
    EXPECT_EQ(scene->currentFrame(), 6);
    EXPECT_EQ(endOks, 1) << "the last frame reports to the parent";
    // The clip rests on its last frame, and resting there must not report the end again.
    frames(3);
    EXPECT_EQ(scene->currentFrame(), 6);
    EXPECT_EQ(endOks, 1);
}

TEST_F(DragScene, SetTipShadowSkipsMissingChildren) {
    // False gives the hints of a running drag, "tip" hidden and "tip2" shown, even though no
    // shadow matches the name.
    scene->setTipShadow("nothing", false);
    EXPECT_FALSE(shown("tip"));
    EXPECT_TRUE(shown("tip2"));
    EXPECT_TRUE(shown("aa_shadow")) << "another piece's shadow is left alone";
}

TEST_F(DragScene, DistoryEndsTheDragShowsThePointerAndStopsTwiceOver) {
    app.pointerDown(kRest.x, kRest.y);
    app.pointerMove(300, 150);
    // Hidden on purpose, so the check for a visible cursor can fail if the teardown does not bring
    // it back.
    app.stage().setCursorVisible(false);
    for (int twice = 0; twice < 2; ++twice) {
        scene->distory();
        EXPECT_FALSE(scene->dragging());
        EXPECT_FALSE(scene->armed());
        EXPECT_TRUE(app.stage().cursorVisible());
        EXPECT_EQ(app.stage().dragged(), nullptr);
    }
    // Taken as found after the teardown: the test asks that the tool stays put, not that it went
    // home.
    const rt::Point left = at("gensui2");
    // The pointer is still pressed and now rests on the target for four frames, which would be a
    // drop if the drag or its frame tick were alive.
    app.pointerMove(kTarget.x, kTarget.y);
    frames(4);
    EXPECT_EQ(at("gensui2").x, left.x) << "nothing follows the pointer any more";
    EXPECT_EQ(scene->currentFrame(), 1);
    app.pointerUp(kTarget.x, kTarget.y);
    app.pointerDown(kRest.x, kRest.y);
    EXPECT_FALSE(scene->dragging());
}

TEST_F(DragScene, DistoryDuringTheWorkLeavesTheClipWhereItIs) {
    completeDrag();
    dragTowards(kRest, kTarget);  // frame 3's piece lands: frame 4 plays
    ASSERT_EQ(scene->currentFrame(), 4);
    // Frame 4 has no script to stop it, so without this call the next frame would play on to 5.
    scene->distory();
    frames(3);
    EXPECT_EQ(scene->currentFrame(), 4);
    EXPECT_EQ(endOks, 0);
}

}  // namespace
}  // namespace sudrovan
