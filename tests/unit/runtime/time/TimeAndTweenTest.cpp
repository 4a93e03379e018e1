/*
 * Checks everything driven by the frame clock: timers, scheduled calls and tweens, plus easing
 * curves and the seeded random sequence. Tests pass elapsed milliseconds to runFrame, so no real
 * time goes by and the expected values can be worked out by hand. Many cases are about ownership:
 * a scheduled call or a tween lasts only while its handle is held, and a handle may outlive the
 * service that issued it. Callbacks may also destroy their own handle while they run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/time/Timer.h"
#include "runtime/time/TimerHandle.h"
#include "runtime/tween/TweenHandle.h"

namespace rt {
namespace {

class Clocked : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    // Runs n frames of the application's nominal length; 24 of them make one second, about 41.67
    // ms each.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
};

// One long frame can deliver several ticks: 250 ms covers those at 100 and 200. The next 1000 ms
// has room for ten more, but the repeat count allows just one.
TEST_F(Clocked, TimerFiresRepeatCountTimesThenCompletesOnce) {
    auto t = Timer::create(app.scheduler(), 100, 3);
    int ticks = 0, completes = 0;
    t->addEventListener(events::TIMER, [&] { ++ticks; });
    t->addEventListener(events::TIMER_COMPLETE, [&] { ++completes; });
    t->start();
    app.runFrame(250);
    EXPECT_EQ(ticks, 2);
    app.runFrame(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
}

// The count is raised inside the listener of what would have been the last tick, so the timer has
// to look at it again after the listener returns. Four ticks need 400 ms of the 1000 given.
TEST_F(Clocked, RepeatCountRaisedWhileRunningGoesOn) {
    auto t = Timer::create(app.scheduler(), 100, 2);
    int ticks = 0;
    t->addEventListener(events::TIMER, [&] {
        if (++ticks == 2)
            t->setRepeatCount(4);
    });
    t->start();
    app.runFrame(1000);
    EXPECT_EQ(ticks, 4);
}

// The scheduler must not keep the timer alive: once the only shared_ptr goes, no tick arrives even
// though the timer was started.
TEST_F(Clocked, DroppedTimerStopsFiring) {
    int ticks = 0;
    {
        auto t = Timer::create(app.scheduler(), 10, 0);
        t->addEventListener(events::TIMER, [&] { ++ticks; });
        t->start();
    }
    app.runFrame(100);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Clocked, TimerThatOutlivesItsSchedulerDoesNotStart) {
    std::shared_ptr<Timer> t;
    {
        Scheduler gone;
        t = Timer::create(gone, 10, 1);
    }
    t->start();
    EXPECT_FALSE(t->running());
}

// What becomes of a call and its handle: each case ends the handle its own way.
TEST_F(Clocked, TimeoutRunsOnlyWhileItsHandleHoldsIt) {
    // Each end function receives the live handle and an empty second one that lasts until after
    // the frame; runs is how often the callback should then have fired.
    struct Case {
        const char* name;
        void (*end)(TimerHandle& handle, TimerHandle& other);
        int runs;
    };
    // Moving into the local gone destroys the handle at the end of the lambda, which cancels the
    // call. Moving into other only changes the holder, so the call still runs once. Assigning an
    // empty handle cancels what was held before.
    const Case cases[] = {
        {"kept", [](TimerHandle&, TimerHandle&) {}, 1},
        {"reset", [](TimerHandle& h, TimerHandle&) { h.reset(); }, 0},
        {"destroyed", [](TimerHandle& h, TimerHandle&) { TimerHandle gone = std::move(h); }, 0},
        {"moved on", [](TimerHandle& h, TimerHandle& other) { other = std::move(h); }, 1},
        {"assigned over", [](TimerHandle& h, TimerHandle&) { h = TimerHandle(); }, 0},
    };
    for (const auto& c : cases) {
        int runs = 0;
        TimerHandle other;
        TimerHandle h = app.scheduler().setTimeout([&] { ++runs; }, 50);
        c.end(h, other);
        app.runFrame(100);
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_FALSE(h.pending() || other.pending()) << c.name << ": a one-shot that ran is done";
    }
}

// Destroying the owner destroys the interval's handle while its callback is still running. Ten
// calls would fit in 100 ms, but the second must be the last, since a third would use the null
// owner. calls lives outside the owner so that it can be read afterwards.
TEST_F(Clocked, IntervalThatEndsItsOwnerFromItsCallStops) {
    struct Owner {
        TimerHandle tick;
        int ticks = 0;
    };
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    owner->tick = app.scheduler().setInterval(
        [&] {
            ++calls;
            if (++owner->ticks == 2)
                owner.reset();
        },
        10);
    EXPECT_TRUE(owner->tick.pending());
    app.runFrame(100);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owner, nullptr);
}

// When the scheduler and the tweens are destroyed their handles turn inactive by themselves, and
// resetting them later must not reach into the dead services.
TEST_F(Clocked, HandlesThatOutliveTheirServicesAreHarmless) {
    TimerHandle timer;
    TweenHandle tween;
    auto o = std::make_shared<Container>();
    {
        Scheduler scheduler;
        Tweens tweens;
        timer = scheduler.setTimeout([] {}, 10);
        tween = tweens.to(o, 1.0, {{"x", 1}});
        EXPECT_TRUE(timer.pending());
        EXPECT_TRUE(tween.active());
    }
    EXPECT_FALSE(timer.pending());
    EXPECT_FALSE(tween.active());
    timer.reset();
    tween.reset();
}

TEST_F(Clocked, HeadlessFramesAdvanceTheClockExactly) {
    frames(24);
    // The tolerance allows for rounding in the sum of 24 fractional frame lengths.
    EXPECT_NEAR(app.now(), 1000.0, 1e-9);
    EXPECT_EQ(app.frameCount(), 24);
}

// With quad-out, half the time gives 0.75 of the way, hence x 75. The second frame brings the
// total to 1100 ms, past the end, and the values must land exactly on their targets instead of
// overshooting.
TEST_F(Clocked, TweenReachesEndValuesWithDefaultQuadOutAndCallsBack) {
    auto o = std::make_shared<Container>();
    app.stage().addChild(o);
    bool done = false;
    const TweenHandle tween =
        app.tweens().to(o, 1.0, {{"x", 100}, {"alpha", 0}}, {.onComplete = [&] { done = true; }});
    app.runFrame(500);
    EXPECT_NEAR(o->x(), 75, 1e-9);  // 1 - (1 - 0.5)^2
    EXPECT_FALSE(done);
    app.runFrame(600);
    EXPECT_DOUBLE_EQ(o->x(), 100);
    EXPECT_DOUBLE_EQ(o->alpha(), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(app.tweens().count(), 0u);
}

// The start value is read when the delay ends, not when the tween is made. At 250 ms it is still
// waiting, so x can be set to 50. The 750 ms frame uses 250 for the rest of the delay and 500 for
// the tween: halfway from 50 to 100 is 75. A start value taken at creation would give 50.
TEST_F(Clocked, DelayedTweenStartsFromTheValueAtItsStart) {
    auto o = std::make_shared<Container>();
    const TweenHandle tween =
        app.tweens().to(o, 1.0, {{"x", 100}}, {.ease = Ease::Linear, .delay = 0.5});
    app.runFrame(250);
    o->setX(50);
    EXPECT_DOUBLE_EQ(o->x(), 50);
    app.runFrame(750);  // half-way
    EXPECT_DOUBLE_EQ(o->x(), 75);
}

// Dropping the handle neither jumps to the end nor calls back: y stays at 25, half of 50, and the
// tween leaves the list.
TEST_F(Clocked, TweenStopsWhereItIsWhenItsHandleGoes) {
    auto o = std::make_shared<Container>();
    bool done = false;
    {
        const TweenHandle tween = app.tweens().to(
            o, 1.0, {{"y", 50}}, {.ease = Ease::Linear, .onComplete = [&] { done = true; }});
        app.runFrame(500);
    }
    app.runFrame(1000);
    EXPECT_DOUBLE_EQ(o->y(), 25);
    EXPECT_FALSE(done);
    EXPECT_EQ(app.tweens().count(), 0u);
}

// The callback destroys the handle of the very tween that is completing, so the tween service must
// not depend on that handle surviving the call.
TEST_F(Clocked, CompletionMayEndTheOwnerOfItsHandle) {
    struct Owner {
        TweenHandle move;
    };
    auto o = std::make_shared<Container>();
    auto owner = std::make_unique<Owner>();
    owner->move = app.tweens().to(o, 0.1, {{"x", 10}}, {.onComplete = [&] { owner.reset(); }});
    app.runFrame(200);
    EXPECT_EQ(owner, nullptr);
    EXPECT_DOUBLE_EQ(o->x(), 10);
}

// Both tweens are halfway when the set is cleared, so the next 500 ms must leave both objects at
// 50.
TEST_F(Clocked, TweenSetStopsEveryTweenItHolds) {
    auto a = std::make_shared<Container>();
    auto b = std::make_shared<Container>();
    TweenSet set;
    set.add(app.tweens().to(a, 1.0, {{"x", 100}}, {.ease = Ease::Linear}));
    set.add(app.tweens().to(b, 1.0, {{"x", 100}}, {.ease = Ease::Linear}));
    app.runFrame(500);
    EXPECT_TRUE(set.active());
    set.clear();
    app.runFrame(500);
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_DOUBLE_EQ(b->x(), 50);
    EXPECT_FALSE(set.active());
}

// Samples the curve from 0.01 to 0.99 for its peak. The two ends are compared separately, because
// a tween relies on them being exactly 0 and 1.
TEST_F(Clocked, ElasticOutOvershootsAndSettles) {
    double peak = 0;
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, applyEase(Ease::ElasticOut, i / 100.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_DOUBLE_EQ(applyEase(Ease::ElasticOut, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(applyEase(Ease::ElasticOut, 0.0), 0.0);
}

// The takeover happens as soon as the second tween is made, before any frame runs. The replaced
// tween counts as stopped, not completed, so its callback stays silent.
TEST_F(Clocked, NewTweenOfAPropertyTakesItOverFromTheOldOne) {
    auto o = std::make_shared<Container>();
    bool oldDone = false;
    const TweenHandle old = app.tweens().to(
        o, 1.0, {{"x", 100}}, {.ease = Ease::Linear, .onComplete = [&] { oldDone = true; }});
    const TweenHandle now = app.tweens().to(o, 1.0, {{"x", -100}}, {.ease = Ease::Linear});
    EXPECT_FALSE(old.active());
    app.runFrame(1000);
    EXPECT_DOUBLE_EQ(o->x(), -100);
    EXPECT_FALSE(oldDone);
}

// Stops by target object while the handle is still held, with the same result as dropping the
// handle.
TEST_F(Clocked, KillTweensOfStopsWhereItIsWithoutCallback) {
    auto o = std::make_shared<Container>();
    bool done = false;
    const TweenHandle tween = app.tweens().to(
        o, 1.0, {{"y", 50}}, {.ease = Ease::Linear, .onComplete = [&] { done = true; }});
    app.runFrame(500);
    app.tweens().killTweensOf(*o);
    app.runFrame(1000);
    EXPECT_DOUBLE_EQ(o->y(), 25);
    EXPECT_FALSE(done);
}

// The tween does not keep its target alive. The handle is still held here, so it is the target's
// death that makes the next frame drop the tween.
TEST_F(Clocked, TweenOfADeadObjectIsDropped) {
    TweenHandle tween;
    {
        auto o = std::make_shared<Container>();
        tween = app.tweens().to(o, 1.0, {{"x", 100}});
    }
    app.runFrame(100);
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(app.tweens().count(), 0u);
}

TEST(SeededRandom, SameSeedSameSequence) {
    Random a(7), b(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.next(), b.next());
}

}  // namespace
}  // namespace rt
