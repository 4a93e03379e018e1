/*
 * Pins down the timing rules of timers, timeouts, frames and tweens, plus the repeatability of the
 * seeded random numbers. The clock moves only when a test calls runFrame with a number of
 * milliseconds, so results are exact and no real time is waited for. One long frame must give the
 * same result as many short ones, which several tests use by jumping past several due times at
 * once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/time/Timer.h"

namespace rt {
namespace {

class Clocked : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
};

TEST_F(Clocked, TimerFiresRepeatCountTimesThenCompletesOnce) {
    auto t = Timer::create(100, 3);
    int ticks = 0, completes = 0;
    t->addEventListener(events::TIMER, [&] { ++ticks; });
    t->addEventListener(events::TIMER_COMPLETE, [&] { ++completes; });
    t->start();
    // One frame of 250 ms passes the due times 100 and 200, so the timer fires twice within it.
    // The third is due at 300, and the long frame after that must not add a fourth.
    app.runFrame(250);
    EXPECT_EQ(ticks, 2);
    app.runFrame(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
}

TEST_F(Clocked, RepeatCountRaisedWhileRunningGoesOn) {
    auto t = Timer::create(100, 2);
    int ticks = 0;
    t->addEventListener(events::TIMER, [&] {
        // The count is raised from inside what would have been the last tick, so the timer must
        // read it again after calling its listeners.
        if (++ticks == 2)
            t->setRepeatCount(4);
    });
    t->start();
    app.runFrame(1000);
    EXPECT_EQ(ticks, 4);
}

TEST_F(Clocked, DroppedTimerStopsFiring) {
    int ticks = 0;
    {
        // This handle is the only one the test holds. Leaving the block drops it, and a started
        // timer must not be kept alive by the scheduler.
        auto t = Timer::create(10, 0);
        t->addEventListener(events::TIMER, [&] { ++ticks; });
        t->start();
    }
    app.runFrame(100);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Clocked, ClearedTimeoutDoesNotRunAndTheOthersDo) {
    int timeouts = 0;
    // Both timeouts fall due within the 100 ms frame, so a count of one shows that clearing
    // affected only the first.
    const int id = app.scheduler().setTimeout([&] { ++timeouts; }, 50);
    app.scheduler().setTimeout([&] { ++timeouts; }, 60);
    app.scheduler().clear(id);
    app.runFrame(100);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(Clocked, HeadlessFramesAdvanceTheClockExactly) {
    frames(24);
    // Adding up 24 fractional frame lengths can leave a rounding error, hence the tiny tolerance.
    EXPECT_NEAR(app.now(), 1000.0, 1e-9);
    EXPECT_EQ(app.frameCount(), 24);
}

TEST_F(Clocked, TweenReachesEndValuesWithDefaultQuadOutAndCallsBack) {
    auto o = std::make_shared<Container>();
    app.stage().addChild(o);
    bool done = false;
    // The duration is in seconds while runFrame takes milliseconds, so 500 ms is the halfway
    // point.
    app.tweens().to(o, 1.0, {{"x", 100}, {"alpha", 0}}, Ease::QuadOut, [&] { done = true; });
    app.runFrame(500);
    EXPECT_NEAR(o->x(), 75, 1e-9);  // 1 - (1 - 0.5)^2
    EXPECT_FALSE(done);
    // The total of 1100 ms passes the end; the values must stop exactly on their targets and the
    // finished tween must be gone from the list.
    app.runFrame(600);
    EXPECT_DOUBLE_EQ(o->x(), 100);
    EXPECT_DOUBLE_EQ(o->alpha(), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(app.tweens().count(), 0u);
}

TEST_F(Clocked, ElasticOutOvershootsAndSettles) {
    double peak = 0;
    // Samples 0.01 to 0.99, where the curve may exceed 1; both ends are compared exactly because a
    // tween must land on its target.
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, applyEase(Ease::ElasticOut, i / 100.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_DOUBLE_EQ(applyEase(Ease::ElasticOut, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(applyEase(Ease::ElasticOut, 0.0), 0.0);
}

TEST_F(Clocked, NewTweenOfAPropertyTakesItOverFromTheOldOne) {
    auto o = std::make_shared<Container>();
    bool oldDone = false;
    // Loses x to the next tween before it has moved at all, and its callback must not run although
    // its full duration passes.
    app.tweens().to(o, 1.0, {{"x", 100}}, Ease::Linear, [&] { oldDone = true; });
    app.tweens().to(o, 1.0, {{"x", -100}}, Ease::Linear);
    app.runFrame(1000);
    EXPECT_DOUBLE_EQ(o->x(), -100);
    EXPECT_FALSE(oldDone);
}

TEST_F(Clocked, KillTweensOfStopsWhereItIsWithoutCallback) {
    auto o = std::make_shared<Container>();
    bool done = false;
    app.tweens().to(o, 1.0, {{"y", 50}}, Ease::Linear, [&] { done = true; });
    app.runFrame(500);
    app.tweens().killTweensOf(*o);
    app.runFrame(1000);
    // Half of a linear second towards 50 gives 25, and the further 1000 ms change nothing.
    EXPECT_DOUBLE_EQ(o->y(), 25);
    EXPECT_FALSE(done);
}

TEST_F(Clocked, TweenOfADeadObjectIsDropped) {
    {
        // The tween does not own its target: the object dies at the end of the block and the next
        // frame discards the tween.
        auto o = std::make_shared<Container>();
        app.tweens().to(o, 1.0, {{"x", 100}});
    }
    app.runFrame(100);
    EXPECT_EQ(app.tweens().count(), 0u);
}

TEST(SeededRandom, SameSeedSameSequence) {
    // Two separate generators, so equal results come from the seed and not from shared state.
    Random a(7), b(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.next(), b.next());
}

}  // namespace
}  // namespace rt
