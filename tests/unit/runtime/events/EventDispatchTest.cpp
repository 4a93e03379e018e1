/*
 * Checks how an event travels through a small tree, from the stage down to its target and back up.
 * The fixture links the stage, an outer and an inner container, and the listeners write to one
 * shared log that shows who ran and in which order. Further tests cover stopping an event,
 * registering and removing listeners, and changing the tree while a dispatch is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

// stage → outer → inner: the three phases in order, with priorities and stops.
class EventPhases : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<Container> outer = std::make_shared<Container>();
    std::shared_ptr<Container> inner = std::make_shared<Container>();
    std::vector<std::string> log;

    void SetUp() override {
        app.stage().addChild(outer);
        outer->addChild(inner);
    }
    // Appends the phase number to the label: 1 for capture, 2 at the target, 3 for bubbling. So
    // \"outer-bubble:3\" means the listener ran on the way back up.
    Listener note(std::string what) {
        return [this, what](Event& e) {
            log.push_back(what + ":" + std::to_string(static_cast<int>(e.eventPhase())));
        };
    }
};

TEST_F(EventPhases, CaptureTargetBubbleInOrder) {
    // The last argument registers for the capture phase; without it a listener runs at the target
    // or while bubbling.
    app.stage().addEventListener("ping", note("stage-capture"), true);
    outer->addEventListener("ping", note("outer-capture"), true);
    inner->addEventListener("ping", note("inner"));
    outer->addEventListener("ping", note("outer-bubble"));
    app.stage().addEventListener("ping", note("stage-bubble"));
    Event e{"ping", true};
    inner->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"stage-capture:1", "outer-capture:1", "inner:2",
                                             "outer-bubble:3", "stage-bubble:3"}));
}

TEST_F(EventPhases, NonBubblingEventStopsAtTarget) {
    outer->addEventListener("ping", note("outer-bubble"));
    inner->addEventListener("ping", note("inner"));
    Event e{"ping", false};
    inner->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:2"}));
}

TEST_F(EventPhases, PriorityThenRegistrationOrderAndDuplicatesIgnored) {
    const Listener low = note("low");
    inner->addEventListener("ping", low, false, 0);
    inner->addEventListener("ping", low, false, 5);  // same listener again: ignored
    // Registered after \"low\" but runs first, because priority 10 beats 0. Equal priorities keep
    // the order of registration, so \"second-low\" comes last.
    inner->addEventListener("ping", note("high"), false, 10);
    inner->addEventListener("ping", note("second-low"), false, 0);
    inner->dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"high:2", "low:2", "second-low:2"}));
}

// stopPropagation lets the remaining listeners on the same object run and just keeps the event
// from moving on to the parents.
TEST_F(EventPhases, StopPropagationFinishesCurrentNodeButNotParents) {
    inner->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    inner->addEventListener("ping", note("inner-second"));
    outer->addEventListener("ping", note("outer"));
    Event e{"ping", true};
    inner->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"inner-second:2"}));
}

TEST_F(EventPhases, StopImmediateSkipsRemainingListeners) {
    inner->addEventListener("ping", [](Event& e) { e.stopImmediatePropagation(); });
    inner->addEventListener("ping", note("never"));
    inner->dispatchEvent("ping");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventPhases, RemovalNeedsTheSameCaptureFlag) {
    const Listener l = note("l");
    inner->addEventListener("ping", l);
    inner->removeEventListener("ping", l, true);  // other flag: still registered
    inner->dispatchEvent("ping");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventPhases, ListenerRemovedDuringDispatchStillRunsThatOnce) {
    const Listener l = note("l");
    inner->addEventListener("ping", l);
    Listener remover;
    // The remover is registered with priority 1 so that it runs before l, which has 0. In the
    // other order the first dispatch would prove nothing about removal.
    remover = Listener([&](Event&) { inner->removeEventListener("ping", l); });
    inner->addEventListener("ping", remover, false, 1);
    inner->dispatchEvent("ping");  // snapshot: l still runs this time
    inner->dispatchEvent("ping");
    // One entry from two dispatches: l ran in the first, from the list taken at its start, and was
    // gone by the second.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventPhases, ListenerMayRemoveTargetFromTreeDuringDispatch) {
    // Detaches the target in the middle of its own dispatch. The event still reaches outer,
    // although inner has no parent by then.
    inner->addEventListener("ping", [&](Event&) { outer->removeChild(*inner); });
    outer->addEventListener("ping", note("outer"));
    Event e{"ping", true};
    inner->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:3"}));  // chain fixed when dispatch began
    EXPECT_EQ(inner->parent(), nullptr);
}

TEST_F(EventPhases, StageEventsOnAddAndRemove) {
    auto c = std::make_shared<Container>();
    auto leaf = std::make_shared<Container>();
    c->addChild(leaf);
    leaf->addEventListener(events::ADDED_TO_STAGE, note("added"));
    leaf->addEventListener(events::REMOVED_FROM_STAGE, note("removed"));
    // Just c is added, yet its child hears about it too: joining or leaving the stage is reported
    // to descendants, each as the target of its own event.
    outer->addChild(c);
    EXPECT_TRUE(leaf->onStage());
    outer->removeChild(*c);
    EXPECT_FALSE(leaf->onStage());
    EXPECT_EQ(log, (std::vector<std::string>{"added:2", "removed:2"}));
}

}  // namespace
}  // namespace rt
