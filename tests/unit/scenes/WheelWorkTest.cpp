// The wheel work's rules on a small clip: bolts come off in their fixed order whichever is
// tapped, one animation at a time; the old tyre needs a pull of more than 120 pixels that stays
// over the arrow; the new tyre lands only on its place; the teardown ends everything.
#include <gtest/gtest.h>

#include <cmath>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "scenes/SmallSceneClips.h"
#include "scenes/WheelWorkClip.h"
#include "webgame/common/CursorManager.h"

namespace sudrovan {
namespace {

// Drives the wheel work through its phases with a pointer: bolts off, old tyre off, new tyre on,
// bolts on, done. The work's timeline is built from plain shapes at known points, so each test can
// aim by the constants here. The fixture puts the clip on the stage and listens for its end; a
// test jumps to a phase with gotoAndStop, acts, and lets frames pass, since animations and the
// step to the next phase need them. The cursor manager is one shared instance and is reset before
// and after each test.
constexpr int kBoltFrames = 4;
constexpr rt::Point kArrow{400, 300};  // "hua": 400 x 100 around this point
constexpr rt::Point kPlace{640, 500};  // "weizhi": a circle of radius 60
constexpr rt::Point kNewTyre{1000, 600};

// Bolts are numbered from 1 to 5: bolt 1 is at x 250, bolt 5 at x 850. At 150 pixels apart their
// 40 pixel boxes never overlap, so a tap hits one bolt only.
rt::Point boltAt(int i) {
    return {100.0 + 150 * i, 120};
}

// Draws the shape around its own origin, so its position is its middle. For a round one w is the
// diameter and h is not used: 120 gives the radius of 60.
std::shared_ptr<rt::Container> box(rt::Point at, double w, double h, bool round = false) {
    auto c = std::make_shared<rt::Container>();
    c->graphics().beginFill(0x808080);
    if (round)
        c->graphics().drawCircle(0, 0, w / 2);
    else
        c->graphics().drawRect(-w / 2, -h / 2, w, h);
    c->graphics().endFill();
    c->setPosition(at.x, at.y);
    return c;
}

// An empty timeline: the bolt animation only needs a length, after which it is over.
std::shared_ptr<rt::Timeline> boltTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = kBoltFrames;
    return t;
}

std::shared_ptr<rt::Timeline> workTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = WheelWorkClip::DONE;
    // Adds a part under a name from its first to its last frame. The factory runs later, after
    // this function has returned, so the factories below capture what they need by value.
    auto add = [&](std::string name, int first, int last,
                   std::function<std::shared_ptr<rt::DisplayObject>()> make) {
        t->placements.push_back({std::move(name), first, last, std::move(make), {}});
    };
    // One constant timeline serves all the bolts; each bolt still gets its own clip and so its own
    // current frame.
    std::shared_ptr<const rt::Timeline> inner = boltTimeline();
    // Both bolt phases get the same parts, so the same helpers work for either.
    for (int f : {WheelWorkClip::BOLTS_OFF, WheelWorkClip::BOLTS_ON}) {
        for (int i = 1; i <= 5; ++i) {
            add("k" + std::to_string(i), f, f, [i] { return box(boltAt(i), 10, 10); });
            add("mc" + std::to_string(i), f, f, [i, inner] {
                auto bolt = box(boltAt(i), 40, 40);
                auto mc = std::make_shared<PlayOnceClip>(inner);
                // The animation sits inside the bolt as a child named mc, while the bolt itself is
                // mc1 to mc5.
                mc->setName("mc");
                bolt->addChild(mc);
                return bolt;
            });
        }
        add("hands", f, f, [] { return box({0, 0}, 30, 30); });
    }
    add("hands", WheelWorkClip::WAIT, WheelWorkClip::WAIT, [] { return box({0, 0}, 30, 30); });
    auto tyreOff = std::make_shared<rt::Timeline>();
    tyreOff->totalFrames = TyreOffClip::FRAMES;
    std::shared_ptr<const rt::Timeline> tyre = tyreOff;
    // The tyre has no shape of its own here, so the pull is tested on the arrow hua, which lies at
    // the same point.
    add("lunzi", WheelWorkClip::TYRE_OFF, WheelWorkClip::TYRE_OFF, [tyre] {
        auto clip = std::make_shared<TyreOffClip>(tyre);
        clip->setPosition(kArrow.x, kArrow.y);
        return clip;
    });
    add("hua", WheelWorkClip::TYRE_OFF, WheelWorkClip::TYRE_OFF,
        [] { return box(kArrow, 400, 100); });
    add("weizhi", WheelWorkClip::NEW_TYRE, WheelWorkClip::NEW_TYRE,
        [] { return box(kPlace, 120, 120, true); });
    add("lunzi2", WheelWorkClip::NEW_TYRE, WheelWorkClip::NEW_TYRE,
        [] { return box(kNewTyre, 80, 80); });
    return t;
}

class WheelWork : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the application outlives the clip and the
    // subscription that depend on it.
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> host = std::make_shared<rt::Container>();
    std::shared_ptr<WheelWorkClip> work = std::make_shared<WheelWorkClip>(workTimeline());
    int endOks = 0;
    rt::Subscription onEnd;

    void SetUp() override {
        CursorManager::resetInstance();
        app.stage().addChild(host);
        host->addChild(work);
        // Subscribed before any script runs, so that no end event can be missed.
        onEnd = rt::listen(*work, WheelWorkClip::END_OK, [this] { ++endOks; });
        app.runPendingScripts();
    }
    void TearDown() override { CursorManager::resetInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    void tap(rt::Point p) {
        app.pointerDown(p.x, p.y);
        app.pointerUp(p.x, p.y);
    }
    // False both for a part that was taken away and for one that is only hidden.
    bool shown(const std::string& name) const {
        auto c = work->getChildByName(name);
        return c && c->visible();
    }
    // Taps bolt `i` and lets its animation run out.
    void workBolt(int i) {
        // One frame more than the animation has, so that its end is also handled.
        tap(boltAt(i));
        frames(kBoltFrames + 1);
    }
};

TEST_F(WheelWork, BoltsComeOffInTheirOrderWhicheverIsTapped) {
    work->gotoAndStop(WheelWorkClip::BOLTS_OFF);
    ASSERT_TRUE(work->boltPhase());
    for (int done = 1; done <= 4; ++done) {
        // Bolt 5 is tapped each time because it is the last to go and so can still be hit; the
        // bolts that vanish are nevertheless 1, 2, 3 and 4.
        workBolt(5);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(shown("mc" + std::to_string(i)), i > done)
                << "after " << done << ", bolt " << i;
        // The k part with the same number must leave together with its bolt, and the next one must
        // stay.
        EXPECT_FALSE(work->getChildByName("k" + std::to_string(done))) << "its part goes with it";
        EXPECT_TRUE(work->getChildByName("k" + std::to_string(done + 1)));
    }
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::BOLTS_OFF);
    workBolt(5);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::TYRE_OFF)
        << "the fifth bolt lets the work go on";
}

TEST_F(WheelWork, TapsDuringABoltAnimationAreIgnored) {
    work->gotoAndStop(WheelWorkClip::BOLTS_OFF);
    tap(boltAt(1));
    EXPECT_TRUE(work->boltPhase()->running());
    EXPECT_FALSE(shown("hands")) << "the bolt's own animation shows the work";
    // Both taps fall into the animation of the first bolt and must not be stored up for later:
    // only one bolt is done afterwards.
    tap(boltAt(2));
    tap(boltAt(3));
    frames(kBoltFrames + 1);
    EXPECT_FALSE(work->boltPhase()->running());
    EXPECT_EQ(work->boltPhase()->boltsDone(), 1);
    EXPECT_TRUE(shown("mc2"));
    EXPECT_TRUE(shown("hands"));
}

TEST_F(WheelWork, TheBoltPhaseHoldsTheHandItemUntilItEnds) {
    work->gotoAndStop(WheelWorkClip::BOLTS_ON);
    // While the phase lasts, the hand stands in for the system pointer, which is hidden; the end
    // of the phase must undo both.
    EXPECT_EQ(CursorManager::getInstance().handsItem(), work->getChildByName("hands"));
    EXPECT_FALSE(app.stage().cursorVisible());
    for (int i = 1; i <= 5; ++i)
        workBolt(i);
    EXPECT_EQ(CursorManager::getInstance().handsItem(), nullptr);
    EXPECT_TRUE(app.stage().cursorVisible());
    frames(3);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::DONE);
    EXPECT_EQ(endOks, 1);
}

// The offset of a move from the press point, and whether the tyre should come off.
struct Pull {
    double dx, dy;
    bool comesOff;
};

class TyrePull : public WheelWork, public ::testing::WithParamInterface<Pull> {};

TEST_P(TyrePull, OnlyAPullOfMoreThan120PixelsTakesTheTyreOff) {
    work->gotoAndStop(WheelWorkClip::TYRE_OFF);
    // Starts at 250, 270 on an arrow that spans 200 to 600 by 250 to 350, so that each pull in the
    // table ends on the arrow and only its length decides.
    const rt::Point from{kArrow.x - 150, kArrow.y - 30};
    app.pointerDown(from.x, from.y);
    app.pointerMove(from.x + GetParam().dx, from.y + GetParam().dy);
    // Success shows in two ways, the arrow gone and the tyre's animation playing; a failed pull
    // must show neither.
    EXPECT_EQ(!shown("hua"), GetParam().comesOff);
    auto tyre = std::dynamic_pointer_cast<rt::Clip>(work->getChildByName("lunzi"));
    ASSERT_TRUE(tyre);
    EXPECT_EQ(tyre->isPlaying(), GetParam().comesOff);
}

// The length is the straight distance, and 120 itself is not enough. 90 and 60 give about 108 and
// fail although their sum is 150; 100 and 70 give about 122 and succeed.
INSTANTIATE_TEST_SUITE_P(Distances, TyrePull,
                         ::testing::Values(Pull{100, 0, false}, Pull{120, 0, false},
                                           Pull{121, 0, true}, Pull{90, 60, false},
                                           Pull{100, 70, true}, Pull{300, 0, true}));

TEST_F(WheelWork, AReleaseEndsThePullAndTheNextPressStartsAnew) {
    work->gotoAndStop(WheelWorkClip::TYRE_OFF);
    app.pointerDown(kArrow.x - 150, kArrow.y);
    // A pull of 100, too short to count.
    app.pointerMove(kArrow.x - 50, kArrow.y);
    app.pointerUp(kArrow.x - 50, kArrow.y);
    app.pointerMove(kArrow.x + 100, kArrow.y);  // not pressed: no pull
    EXPECT_TRUE(shown("hua"));
    app.pointerDown(kArrow.x - 50, kArrow.y);
    // This is 210 from the first press point, so the arrow would go if the old point were still in
    // use.
    app.pointerMove(kArrow.x + 60, kArrow.y);  // 110 from the new press point
    EXPECT_TRUE(shown("hua"));
    // Now 130 from the new press point, which is enough.
    app.pointerMove(kArrow.x + 80, kArrow.y);
    EXPECT_FALSE(shown("hua"));
}

TEST_F(WheelWork, ThePullMustStayOverTheArrow) {
    work->gotoAndStop(WheelWorkClip::TYRE_OFF);
    app.pointerDown(kArrow.x - 150, kArrow.y);
    // 200 pixels would be long enough, but y 500 is below the arrow's lower edge at 350.
    app.pointerMove(kArrow.x - 150, kArrow.y + 200);  // off the arrow, far from the press
    EXPECT_TRUE(shown("hua"));
}

TEST_F(WheelWork, TheOldTyreGoesWithItsAnimationAndTheWorkGoesOn) {
    work->gotoAndStop(WheelWorkClip::TYRE_OFF);
    app.pointerDown(kArrow.x - 150, kArrow.y);
    app.pointerMove(kArrow.x + 100, kArrow.y);
    app.pointerUp(kArrow.x + 100, kArrow.y);
    // Held here because the work lets go of the tyre when the animation ends.
    auto tyre = work->getChildByName("lunzi");
    // Two frames short of the animation's length, the work must still wait.
    frames(TyreOffClip::FRAMES - 2);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::TYRE_OFF);
    frames(2);
    EXPECT_EQ(tyre->parent(), nullptr);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::NEW_TYRE);
}

TEST_F(WheelWork, TheNewTyreLandsOnlyOnItsPlace) {
    work->gotoAndStop(WheelWorkClip::NEW_TYRE);
    auto tyre = work->getChildByName("lunzi2");
    // Pressed exactly at the tyre's middle, so while it is carried its x equals the pointer's.
    app.pointerDown(kNewTyre.x, kNewTyre.y);
    app.pointerMove(300, 600);
    EXPECT_EQ(tyre->x(), 300) << "it follows the pointer";
    app.pointerUp(300, 600);
    EXPECT_EQ(tyre->x(), kNewTyre.x) << "let go beside its place, it goes back";
    app.pointerDown(kNewTyre.x, kNewTyre.y);
    // 20 pixels beside the middle, well within the radius of 60: the drop need not be exact.
    app.pointerMove(kPlace.x + 20, kPlace.y);
    app.pointerUp(kPlace.x + 20, kPlace.y);
    // A tyre that has landed is taken off the work, and the next frame goes on to the bolts.
    EXPECT_EQ(tyre->parent(), nullptr);
    frames(1);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::BOLTS_ON);
}

// A small child taps the new tyre, then its place; a tap on the place first moves nothing.
TEST_F(WheelWork, TheNewTyreGoesOnWithATapOnItAndThenATapOnItsPlace) {
    work->gotoAndStop(WheelWorkClip::NEW_TYRE);
    auto tyre = work->getChildByName("lunzi2");
    tap(kPlace);
    frames(1);
    EXPECT_EQ(tyre->parent(), work.get()) << "not taken yet: the place alone does nothing";
    EXPECT_EQ(tyre->x(), kNewTyre.x);
    // Press and release on the same spot pick the tyre up, and it then follows moves without a
    // button held.
    tap(kNewTyre);
    app.pointerMove(300, 600);
    EXPECT_EQ(tyre->x(), 300) << "picked up, it goes with the finger";
    tap({300, 600});
    EXPECT_EQ(tyre->x(), kNewTyre.x) << "a tap beside the place sends it back";
    tap(kNewTyre);
    // The carried tyre is brought over its place first; the tap there then sets it down.
    app.pointerMove(kPlace.x, kPlace.y);
    tap(kPlace);
    EXPECT_EQ(tyre->parent(), nullptr);
    frames(1);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::BOLTS_ON);
}

// An overlay coming up ends the press as a release away from every target.
TEST_F(WheelWork, APressEndedByTheStageSendsTheNewTyreHomeOverItsPlace) {
    work->gotoAndStop(WheelWorkClip::NEW_TYRE);
    auto tyre = work->getChildByName("lunzi2");
    app.pointerDown(kNewTyre.x, kNewTyre.y);
    // The tyre is right over its place, where an ordinary release would land it.
    app.pointerMove(kPlace.x, kPlace.y);
    app.stage().cancelPress();
    EXPECT_EQ(tyre->x(), kNewTyre.x);
    EXPECT_EQ(tyre->parent(), work.get());
    app.pointerMove(300, 600);
    EXPECT_EQ(tyre->x(), kNewTyre.x) << "it follows the pointer no more";
    app.pointerDown(kNewTyre.x, kNewTyre.y);
    app.pointerMove(kPlace.x, kPlace.y);
    app.pointerUp(kPlace.x, kPlace.y);
    EXPECT_EQ(tyre->parent(), nullptr) << "still armed: the next drag lands";
}

TEST_F(WheelWork, APressEndedByTheStageEndsThePull) {
    work->gotoAndStop(WheelWorkClip::TYRE_OFF);
    app.pointerDown(kArrow.x - 150, kArrow.y);
    // Only 50 pixels, so the pull is still open when the press is cancelled.
    app.pointerMove(kArrow.x - 100, kArrow.y);
    app.stage().cancelPress();
    // 250 pixels from the old press point, enough to take the tyre off if the cancelled pull were
    // still alive.
    app.pointerMove(kArrow.x + 100, kArrow.y);  // no button held
    EXPECT_TRUE(shown("hua"));
    app.pointerDown(kArrow.x - 150, kArrow.y);
    app.pointerMove(kArrow.x + 100, kArrow.y);
    EXPECT_FALSE(shown("hua"));
}

TEST_F(WheelWork, DistoryDuringTheBoltsEndsThePhaseTwiceOver) {
    work->gotoAndStop(WheelWorkClip::BOLTS_OFF);
    // Starts an animation, so the teardown comes in the middle of it.
    tap(boltAt(1));
    // The second round checks that another distory finds nothing left to do and changes nothing.
    for (int twice = 0; twice < 2; ++twice) {
        work->distory();
        EXPECT_FALSE(work->boltPhase());
        EXPECT_EQ(CursorManager::getInstance().handsItem(), nullptr);
        EXPECT_TRUE(app.stage().cursorVisible());
    }
    // Longer than the interrupted animation, whose end must not restart the phase; the tap that
    // follows must find no input either.
    frames(kBoltFrames + 2);
    tap(boltAt(2));
    frames(kBoltFrames + 2);
    EXPECT_EQ(work->currentFrame(), WheelWorkClip::BOLTS_OFF);
}

}  // namespace
}  // namespace sudrovan
