/*
 * Ties listener registrations to C++ lifetimes and checks when they end: a Subscription holds one
 * registration, a SubscriptionSet holds several. Each test registers on a real EventDispatcher,
 * dispatches an event or ends a handle, and then reads a call count, hasEventListener() or
 * active(). The later tests end registrations from inside a running dispatch, where clearing a set
 * and destroying it have different effects on a listener whose turn has not come yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscription.h"

namespace rt {
namespace {

struct Counter {
    int calls = 0;
    // The lambda captures this, so the Counter must stay at its address for as long as a dispatch
    // can reach the listener.
    Listener listener() {
        return [this] { ++calls; };
    }
};

TEST(Subscription, ListensUntilTheHandleGoes) {
    EventDispatcher source;
    Counter c;
    {
        Subscription s = listen(source, "ping", c.listener());
        source.dispatchEvent("ping");
        EXPECT_TRUE(s.active());
    }
    source.dispatchEvent("ping");
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(source.hasEventListener("ping"));
}

TEST(Subscription, MoveHandsOverAndAssignmentEndsTheOldOne) {
    EventDispatcher source;
    Counter a, b;
    Subscription s = listen(source, "ping", a.listener());
    Subscription moved = std::move(s);
    EXPECT_FALSE(s.active());
    source.dispatchEvent("ping");
    // The right-hand side registers b first, and the assignment then ends a's registration. The
    // second ping therefore reaches b alone, leaving both counts at 1.
    moved = listen(source, "ping", b.listener());
    source.dispatchEvent("ping");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
}

TEST(Subscription, OutlivingItsSourceIsHarmless) {
    Counter c;
    // Declared outside the block so that the dispatcher is destroyed first. The handle has to
    // notice that, or reset() below would reach a dead source.
    Subscription s;
    {
        EventDispatcher source;
        s = listen(source, "ping", c.listener());
    }
    EXPECT_FALSE(s.active());
    s.reset();
}

TEST(Subscription, OnceComesOffBeforeItsCallAndFiresOnce) {
    EventDispatcher source;
    int calls = 0;
    bool stillOnDuringCall = true;
    Subscription s = listen(source, "ping",
                            [&] {
                                ++calls;
                                stillOnDuringCall = source.hasEventListener("ping");
                            },
                            {.once = true});
    source.dispatchEvent("ping");
    source.dispatchEvent("ping");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stillOnDuringCall);
    EXPECT_FALSE(s.active());
}

TEST(Subscription, SameListenerTwiceStaysOneRegistration) {
    EventDispatcher source;
    Counter c;
    // One Listener object is passed twice on purpose. A second c.listener() call would make a new
    // listener, and those count separately, as the last test shows.
    const Listener l = c.listener();
    SubscriptionSet set;
    set.listen(source, "ping", l);
    set.listen(source, "ping", l);
    source.dispatchEvent("ping");
    EXPECT_EQ(c.calls, 1);
    set.clear();
    EXPECT_FALSE(source.hasEventListener("ping"));
}

TEST(Subscription, SetClearsEverythingAndRemovesOneType) {
    EventDispatcher one, two;
    Counter c;
    SubscriptionSet set;
    set.listen(one, "a", c.listener());
    set.listen(one, "b", c.listener());
    set.listen(two, "a", c.listener(), {.useCapture = true});
    set.remove(one, "a");
    EXPECT_FALSE(one.hasEventListener("a"));
    EXPECT_TRUE(one.hasEventListener("b"));
    EXPECT_FALSE(set.empty());
    set.clear();
    EXPECT_FALSE(one.hasEventListener("b"));
    EXPECT_FALSE(two.hasEventListener("a"));
    EXPECT_TRUE(set.empty());
}

TEST(Subscription, ListenerMayClearItsOwnSetWhileCalled) {
    EventDispatcher source;
    SubscriptionSet set;
    int calls = 0;
    set.listen(source, "ping", [&] {
        ++calls;
        set.clear();
    });
    set.listen(source, "ping", [&] { ++calls; });
    source.dispatchEvent("ping");  // the snapshot still calls the second one this time
    source.dispatchEvent("ping");
    // Both calls come from the first dispatch, one from each listener; the second dispatch finds
    // nothing registered.
    EXPECT_EQ(calls, 2);
}

TEST(Subscription, DestroyedHandleIsNotCalledByTheDispatchUnderWay) {
    EventDispatcher source;
    int calls = 0;
    // Held by pointer so that the first listener can destroy the handle in mid-dispatch. It must
    // be registered after first, or its own call would already be over by then.
    auto second = std::make_unique<Subscription>();
    Subscription first = listen(source, "ping", [&] {
        ++calls;
        second.reset();  // its owner goes, as a step does when an earlier listener ends it
    });
    *second = listen(source, "ping", [&] { ++calls; });
    source.dispatchEvent("ping");
    EXPECT_EQ(calls, 1);
}

TEST(Subscription, DestroyedSetIsNotCalledByTheDispatchUnderWay) {
    EventDispatcher source;
    int calls = 0;
    auto set = std::make_unique<SubscriptionSet>();
    Subscription first = listen(source, "ping", [&] {
        ++calls;
        // Destroying the set silences its listener within the same dispatch, whereas clear() in
        // the test further up lets it run once more.
        set.reset();
    });
    set->listen(source, "ping", [&] { ++calls; });
    source.dispatchEvent("ping");
    EXPECT_EQ(calls, 1);
}

TEST(Subscription, SetKeepsListeningAfterOneShotsRanAndWasMoved) {
    EventDispatcher source;
    Counter c;
    SubscriptionSet set;
    set.listen(source, "ping", c.listener(), {.once = true});
    source.dispatchEvent("ping");
    SubscriptionSet moved = std::move(set);
    // A moved-from set must still accept registrations. The total of 3 is one call from the
    // one-shot, then one from each of the two sets.
    set.listen(source, "ping", c.listener());
    moved.listen(source, "ping", c.listener());
    source.dispatchEvent("ping");
    EXPECT_EQ(c.calls, 3);
}

}  // namespace
}  // namespace rt
