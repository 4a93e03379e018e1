/*
 * Checks how game code is notified: through the event bus, through stored calls, through a map
 * that remembers listeners, and through hooks on clip frames. The bus delivers inside send(), so
 * its tests need no frames, while the frame hooks are reached by running the application or by
 * jumping the clip. HandlerAction is the link between two of the parts: it bundles a function with
 * its arguments and is what a frame hook executes. The bus is shared by the whole process and is
 * reset around each of its tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "fixtures/QuietTrace.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/utils/EventMap.h"
#include "webgame/utils/FrameUtils.h"

namespace sudrovan {
namespace {

class Bus : public ::testing::Test {
  protected:
    void SetUp() override { API::reset(); }
    // Handlers in these tests capture locals by reference, so they must be off the shared bus
    // before a later test sends the same type.
    void TearDown() override { API::reset(); }
    BusEventListener& bus() { return API::eventListener(); }
};

// The vector is checked straight after send() with no frame run in between, so a queued delivery
// would fail here. The slots that were not passed must read as absent, and the missing text as
// empty, not as an error.
TEST_F(Bus, NextGameWithDataOnlyArrivesBeforeSendReturns) {
    std::vector<BusEvent> got;
    bus().add(GameType::NEXT_GAME, [&](const BusEvent& e) { got.push_back(e); });
    bus().send(GameType::NEXT_GAME, 20);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, GameType::NEXT_GAME);
    EXPECT_EQ(got[0].dataAsInt(), 20);
    EXPECT_TRUE(got[0].hasData());
    EXPECT_FALSE(got[0].hasDataType());
    EXPECT_FALSE(got[0].hasHelpData());
    EXPECT_EQ(got[0].dataTypeText(), "");
}

TEST_F(Bus, NestedSendIsServedBeforeOuterReturns) {
    std::vector<std::string> order;
    bus().add(GameType::EFFECT, [&](const BusEvent&) {
        order.push_back("effect-in");
        // Sent from inside a running handler. It has to be served on the spot, so "next:0" lands
        // between "effect-in" and "effect-out"; the 0 is hasData(), false because this send
        // carries nothing.
        bus().send(GameType::NEXT_GAME);
        order.push_back("effect-out");
    });
    bus().add(GameType::NEXT_GAME,
              [&](const BusEvent& e) { order.push_back("next:" + std::to_string(e.hasData())); });
    bus().send(GameType::EFFECT, "goldEffect");
    order.push_back("sent");
    EXPECT_EQ(order, (std::vector<std::string>{"effect-in", "next:0", "effect-out", "sent"}));
}

TEST_F(Bus, TypeWithoutSubscriberIsDroppedAndOthersUntouched) {
    int effects = 0;
    bus().add(GameType::EFFECT, [&](const BusEvent&) { ++effects; });
    bus().send(GameType::SKIP, 3);
    bus().send(GameType::MORE_GAME);
    EXPECT_EQ(effects, 0);
    // Sending a type does not register it as a side effect.
    EXPECT_FALSE(bus().hasHandler(GameType::SKIP));
}

TEST_F(Bus, EffectPayloadsKeepTheirKinds) {
    BusEvent got;
    // The event is copied out, since the reference is only used during the call and the checks
    // come after it.
    bus().add(GameType::EFFECT, [&](const BusEvent& e) { got = e; });
    bus().send(GameType::EFFECT, "goldEffect", "pop", rt::Point{10, 20});
    EXPECT_EQ(got.dataText(), "goldEffect");
    EXPECT_EQ(got.dataTypeText(), "pop");
    ASSERT_TRUE(got.helpPoint());
    EXPECT_EQ(*got.helpPoint(), (rt::Point{10, 20}));
}

// Covers the conversion of any payload to int. Fractions are cut, not rounded down, so -2.9 gives
// -2 and not -3. Text is read as a number first and then cut, so "3.7" gives 3. Values with no
// number in them, such as empty, "abc" or a point, give 0, and 1e12 stops at the largest 32-bit
// int instead of wrapping.
TEST(BusValueInt, NumbersCutTowardZeroAndTextParsed) {
    struct Case {
        BusValue value;
        int expected;
    };
    const std::vector<Case> cases = {
        {BusValue{}, 0},
        {BusValue{7}, 7},
        {BusValue{2.9}, 2},
        {BusValue{-2.9}, -2},
        {BusValue{"14"}, 14},
        {BusValue{"3.7"}, 3},
        {BusValue{"-0.5"}, 0},
        {BusValue{"abc"}, 0},
        {BusValue{rt::Point{}}, 0},
        {BusValue{1e12}, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(busValueInt(c.value), c.expected) << busValueText(c.value);
}

TEST(HandlerActionCall, CallsWithExactlyTheStoredArguments) {
    std::vector<std::string> seen;
    HandlerAction none([&] { seen.push_back("none"); });
    HandlerAction two([&](int a, const std::string& b) { seen.push_back(std::to_string(a) + b); },
                      4, std::string("x"));
    none.execute();
    two.execute();
    // The second run must see the same arguments. If the first call moved the string out of the
    // action, this one would record "4" instead of "4x".
    two.execute();
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "4x", "4x"}));
    HandlerAction empty;
    empty.execute();  // harmless
}

class EventMapTest : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> button = std::make_shared<rt::Container>();
    int calls = 0;
    rt::Listener onClick = [this] { ++calls; };
    // Declared last and so destroyed first, while the button and the application it may refer to
    // still exist.
    EventMap map;
};

// The map and the source have to agree: one recorded item and one call per click, even after two
// adds. Clearing the map must also take the listener off the button, not just forget it.
TEST_F(EventMapTest, EqualAddsRecordOnceAndRemoveAllSilencesSource) {
    map.addListener(button, "click", onClick);
    map.addListener(button, "click", onClick, false, 5, true);  // priority/weak do not count
    EXPECT_EQ(map.items().size(), 1u);
    button->dispatchEvent("click");
    EXPECT_EQ(calls, 1);
    map.removeAllListener();
    EXPECT_TRUE(map.items().empty());
    button->dispatchEvent("click");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button->hasEventListener("click"));
}

// An item is identified by type, listener and capture flag together. Each add here differs from
// the first in just one of them, so all four are kept.
TEST_F(EventMapTest, DifferentCaptureFlagOrTypeOrListenerIsAnotherItem) {
    const rt::Listener other = [] {};
    map.addListener(button, "click", onClick);
    map.addListener(button, "click", onClick, true);
    map.addListener(button, "mouseDown", onClick);
    map.addListener(button, "click", other);
    EXPECT_EQ(map.items().size(), 4u);
}

TEST_F(EventMapTest, RemoveWithOtherCaptureFlagKeepsTheItem) {
    map.addListener(button, "click", onClick);
    // The flag is part of the identity, so this asks for a capturing listener that was never
    // added, and must touch neither the record nor the button.
    map.removeListener(button, "click", onClick, true);
    ASSERT_EQ(map.items().size(), 1u);
    button->dispatchEvent("click");
    EXPECT_EQ(calls, 1);  // the source still has the bubbling listener
    map.removeListener(button, "click", onClick);
    EXPECT_TRUE(map.items().empty());
    button->dispatchEvent("click");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventMapTest, RemovingUnrecordedListenerStillTakesItOffTheSource) {
    // Added directly on the button, behind the map's back. Removing through the map still reaches
    // the source, even though there is no item to drop.
    button->addEventListener("click", onClick);
    map.removeListener(button, "click", onClick);
    EXPECT_TRUE(map.items().empty());
    EXPECT_FALSE(button->hasEventListener("click"));
}

TEST_F(EventMapTest, RemoveAllBearsASourceThatIsGone) {
    auto gone = std::make_shared<rt::Container>();
    map.addListener(gone, "click", onClick);
    // The test gives up its own reference before the map is cleared, so clearing must cope with a
    // source that may no longer exist.
    gone.reset();
    map.removeAllListener();
    EXPECT_TRUE(map.items().empty());
}

class FrameHook : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Clip> clip;
    std::vector<std::string> fired;

    void SetUp() override {
        // Six frames with the label on frame 4. The clip starts on frame 1 and advances by one
        // with each application frame.
        auto t = std::make_shared<rt::Timeline>();
        t->symbolName = "Hooked";
        t->totalFrames = 6;
        t->labels = {{"startFrame", 4}};
        clip = std::make_shared<rt::Clip>(t);
        app.stage().addChild(clip);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
};

TEST_F(FrameHook, LabelFiresWhenPlaybackReachesIt) {
    FrameUtils::frameHandler(clip, "startFrame", HandlerAction([this] {
                                 fired.push_back("start@" + std::to_string(clip->currentFrame()));
                                 // Stopping from inside the hook holds the clip on frame 4, which
                                 // is why five more frames change nothing.
                                 clip->stop();
                             }));
    frames(2);  // frames 2, 3
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"start@4"}));
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(FrameHook, LastIndexGetsTheClipAsArgumentAndFiresOnce) {
    std::weak_ptr<rt::Clip> weak = clip;
    // Indexes count from 0 while currentFrame() counts from 1, so index 6 - 1 = 5 means frame 6,
    // reached after five steps from frame 1.
    FrameUtils::frameHandler(clip, clip->totalFrames() - 1,
                             HandlerAction(
                                 [this](const std::weak_ptr<rt::Clip>& c) {
                                     // The clip is passed weakly, so the hook's stored argument
                                     // does not keep it alive.
                                     if (auto part = c.lock())
                                         fired.push_back(std::to_string(part->currentFrame()));
                                 },
                                 weak));
    frames(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"6"}));
    frames(6);  // loops round to 6 again: the hook is spent
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(FrameHook, GotoOntoTheFrameFiresToo) {
    FrameUtils::frameHandler(clip, 2, HandlerAction([this] { fired.push_back("goto"); }));
    // Index 2 is frame 3. The hook fires within the jump itself, without an application frame.
    clip->gotoAndStop(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"goto"}));
}

// Valid indexes for this clip are 0 to 5, so 6 is one too many. Twelve frames take the clip
// through its whole length twice, so a hook armed on any frame would have fired. The log is
// cleared first so that the entry found for "nowhere" comes from this test.
TEST_F(FrameHook, UnknownLabelOrIndexArmsNothing) {
    const rt::testing::QuietTrace quiet;
    rt::clearTraceLog();
    FrameUtils::frameHandler(clip, "nowhere", HandlerAction([this] { fired.push_back("x"); }));
    FrameUtils::frameHandler(clip, 6, HandlerAction([this] { fired.push_back("y"); }));
    frames(12);
    EXPECT_TRUE(fired.empty());
    EXPECT_NE(rt::traceLog().find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace sudrovan
