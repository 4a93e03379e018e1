/*
 * Plays short script texts through runScriptText against a FakeHarnessTarget and compares what the
 * fake recorded, what was printed and the code returned. A test sets up the target's nodes and
 * values first, may change them from onFrame while the script runs, and reads its log and frame
 * count afterwards. Code 0 means the script held, 1 that a condition or a node lookup failed, and
 * 2 that the script itself was refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "doubles/FakeHarnessTarget.h"
#include "runtime/platform/headless/Script.h"

namespace rt {
namespace {

using fakes::FakeHarnessTarget;

// A small stage: a button, two drag ends and an area to sweep.
void addStage(FakeHarnessTarget& t) {
    // Bounds are x, y, width and height, and commands aim at the centre: the root gives 400,300,
    // btn 120,210, a 0,0 and b 100,0. Changing a rectangle here changes the expected events below.
    t.addNode("", {0, 0, 800, 600}, true, 1);
    t.addNode("btn", {100, 200, 40, 20});
    t.addNode("a", {-10, -10, 20, 20});
    t.addNode("b", {90, -10, 20, 20});
    t.addNode("area", {0, 0, 50, 40});
}

struct EventCase {
    const char* script;
    const char* events;
};

class CommandEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(CommandEvents, DeliverExactlyTheseEventsAndFrames) {
    FakeHarnessTarget t;
    addStage(t);
    std::ostringstream out;
    ASSERT_EQ(runScriptText(GetParam().script, "t.play", t, out), 0) << out.str();
    EXPECT_EQ(t.log(), GetParam().events);
}

// Waits in milliseconds count 24 frames a second and round up: 42ms is 1.008 frames and so takes
// 2. A press given a place moves there first; one without uses the last position. An offset is
// added to the centre, so @btn(40,-2.5) is 120+40, 210-2.5. A drag of 2 steps moves 50 at a time
// with a frame after each move. A sweep visits stops 20 apart, the second row running backwards,
// and its second pass begins again at 10,10.
INSTANTIATE_TEST_SUITE_P(
    Script, CommandEvents,
    ::testing::Values(
        EventCase{"wait 3", "frame*3"}, EventCase{"wait 0", ""},
        EventCase{"wait 100ms", "frame*3"},  // 2.4 frames, rounded up
        EventCase{"wait 1000ms", "frame*24"}, EventCase{"wait 42ms", "frame*2"},
        EventCase{"move 10 20", "move 10,20"}, EventCase{"move @btn", "move 120,210"},
        EventCase{"move @", "move 400,300"}, EventCase{"move 7 8\ndown", "move 7,8 | down 7,8"},
        EventCase{"down 3.5 -4", "move 3.5,-4 | down 3.5,-4"},
        EventCase{"move 7 8\nup", "move 7,8 | up 7,8"},
        EventCase{"up @btn", "move 120,210 | up 120,210"},
        EventCase{"click 5 6", "move 5,6 | down 5,6 | frame | up 5,6"},
        EventCase{"click @btn", "move 120,210 | down 120,210 | frame | up 120,210"},
        EventCase{"click @btn(40,-2.5)", "move 160,207.5 | down 160,207.5 | frame | up 160,207.5"},
        EventCase{"down @btn(0,-40)", "move 120,170 | down 120,170"},
        EventCase{"drag @a @b 2",
                  "move 0,0 | down 0,0 | move 50,0 | frame | move 100,0 | frame | up 100,0"},
        EventCase{"sweep @area",
                  "move 10,10 | frame | move 30,10 | frame | move 30,30 | frame | move 10,30 | "
                  "frame"},
        EventCase{"sweep @area 2",
                  "move 10,10 | frame | move 30,10 | frame | move 30,30 | frame | move 10,30 | "
                  "frame | move 10,10 | frame | move 30,10 | frame | move 30,30 | frame | "
                  "move 10,30 | frame"},
        EventCase{"key back\nkey menu\nkey search\nkey other",
                  "key back | key menu | key search | key other"},
        EventCase{"deactivate\nactivate", "deactivate | activate"},
        EventCase{"shot out/a.png", "shot out/a.png"},
        EventCase{"expect visible @btn\nuntil exists @btn", ""}));

// A frame comes between the final move and the release, which is why that move is third from the
// end. It must print as exactly 100,0, however the twelve steps divide the way.
TEST(ScriptDrag, TakesTwelveFramesByDefaultAndEndsOnB) {
    FakeHarnessTarget t;
    addStage(t);
    std::ostringstream out;
    ASSERT_EQ(runScriptText("drag @a @b", "t.play", t, out), 0);
    EXPECT_EQ(t.frames, 12);
    ASSERT_GE(t.events.size(), 3u);
    EXPECT_EQ(t.events[t.events.size() - 3], "move 100,0");
    EXPECT_EQ(t.events.back(), "up 100,0");
}

TEST(ScriptSweep, ResolvesTheAreaOnceAtTheStart) {
    FakeHarnessTarget t;
    addStage(t);
    // The area jumps away from the first frame on; stops looked up anew would then lie around
    // 500,500.
    t.onFrame = [](FakeHarnessTarget& f) { f.addNode("area", {500, 500, 50, 40}); };
    std::ostringstream out;
    ASSERT_EQ(runScriptText("sweep @area", "t.play", t, out), 0);
    EXPECT_EQ(t.log(),
              "move 10,10 | frame | move 30,10 | frame | move 30,30 | frame | move 10,30 | frame");
}

// A sweep's frames grow with its node: like every other command it keeps within a day of frames,
// and a sweep past that is a script error before it moves the pointer at all.
TEST(ScriptSweep, FramesPastTheBoundOfEveryCommandAreAScriptError) {
    const double inf = std::numeric_limits<double>::infinity();
    // The bound is 24 x 86,400 = 2,073,600 frames. The first case needs 4 stops x 3 passes = 12;
    // the second has 2,112 stops a pass, and only its 1,000 passes take it over.
    const struct {
        const char* script;
        Rect bounds;
        int code;
    } cases[] = {
        {"sweep @area 3", {0, 0, 50, 40}, 0},
        {"sweep @area 1000", {0, 0, 660, 1280}, 2},  // 33 x 64 stops, 2,112,000 frames
        {"sweep @area", {0, 0, 40'000, 40'000}, 2},  // one pass of 4,000,000 stops
        {"sweep @area", {0, 0, 1e300, 1e300}, 2},    // no path could be made
        {"sweep @area", {0, 0, inf, 40}, 2},         // nor an endless one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.script << " over " << c.bounds.width << " x " << c.bounds.height);
        FakeHarnessTarget t;
        t.addNode("area", c.bounds);
        t.onFrame = [](FakeHarnessTarget& f) {
            if (f.frames == 10)
                f.addNode("area", {0, 0, 20, 20});  // the rest of the run is quick
        };
        std::ostringstream out;
        EXPECT_EQ(runScriptText(c.script, "t.play", t, out), c.code) << out.str();
        if (c.code == 2) {
            EXPECT_EQ(t.frames, 0);
            EXPECT_TRUE(t.events.empty());
            EXPECT_NE(out.str().find("more than 2073600"), std::string::npos) << out.str();
        }
    }
}

// When the game ends itself (the player leaves it), the script stops there with what held so far;
// a command waiting for frames waits no longer, and an until that can no longer hold fails.
TEST(ScriptRun, StopsWhenTheGameEndsItself) {
    // The first script spends 3 frames in wait 3 and 2 in wait 10; the interrupted wait still
    // counts, hence 2 commands. The expect step 1 in the second would fail, as step has no value,
    // so code 0 proves that it was not run. The sweep would need 4,000 frames, which is within the
    // bound.
    const struct {
        const char* script;
        int code;
        long frames;
        const char* report;
    } cases[] = {
        {"wait 3\nwait 10\nexpect step 1\nwait 3", 0, 5,
         "t.play:2: wait 10: the game ended here; 2 later commands were not played\n"
         "t.play: all held (2 commands, 5 frames)\n"},
        {"wait 5\nexpect step 1", 0, 5,
         "t.play:1: wait 5: the game ended here; 1 later command was not played\n"
         "t.play: all held (1 commands, 5 frames)\n"},
        {"until step 9", 1, 5,
         "t.play:1: until step 9: the game ended after 5 frames (step not available)\n"},
        {"sweep @area 1000", 0, 5,
         "t.play:1: sweep @area 1000: the game ended here\nt.play: all held (1 commands, 5 "
         "frames)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        FakeHarnessTarget t;
        addStage(t);
        // The flag is recomputed on every frame, so a runner that overran frame 5 would find the
        // game alive again and play on.
        t.onFrame = [](FakeHarnessTarget& f) { f.ended = f.frames == 5; };
        std::ostringstream out;
        EXPECT_EQ(runScriptText(c.script, "t.play", t, out), c.code);
        EXPECT_EQ(t.frames, c.frames);
        EXPECT_EQ(out.str(), c.report);
    }
}

// Before frame 5 step has no value at all: for until, a condition that is not available yet counts
// as not holding and the wait goes on.
TEST(ScriptUntil, AdvancesUntilTheConditionHoldsCheckingBeforeEachFrame) {
    FakeHarnessTarget t;
    t.onFrame = [](FakeHarnessTarget& f) {
        if (f.frames == 5)
            f.values["step"] = 2;
    };
    std::ostringstream out;
    EXPECT_EQ(runScriptText("until step 2\nuntil step 2", "t.play", t, out), 0) << out.str();
    EXPECT_EQ(t.frames, 5);  // the second until held at once
}

TEST(ScriptUntil, GivesUpAfterMaxFramesSayingWhatItSaw) {
    FakeHarnessTarget t;
    t.values["step"] = 1;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("# waits\nuntil step 2 max 4", "t.play", t, out), 1);
    EXPECT_EQ(t.frames, 4);
    EXPECT_EQ(out.str(), "t.play:2: until step 2 max 4: gave up after 4 frames (step is 1)\n");
}

// At 24 frames a second 2400 frames are 100 seconds. A limit of 0 still makes the one check, and
// so reports a state, but plays no frame.
TEST(ScriptUntil, DefaultLimitIs2400FramesAndMaxZeroOnlyChecks) {
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("until visible @never", "t.play", t, out), 1);
    EXPECT_EQ(t.frames, 2400);
    EXPECT_NE(out.str().find("gave up after 2400 frames (no node @never: 'never' not found"),
              std::string::npos)
        << out.str();

    FakeHarnessTarget u;
    std::ostringstream out2;
    EXPECT_EQ(runScriptText("until step 1 max 0", "t.play", u, out2), 1);
    EXPECT_EQ(u.frames, 0);
    EXPECT_NE(out2.str().find("gave up after 0 frames (step not available)"), std::string::npos);
}

// The log holds just the frame of wait 1, as key back comes after the failure. The expect that
// held printed nothing.
TEST(ScriptRun, StopsAtTheFirstFailureAndRunsNothingAfterIt) {
    FakeHarnessTarget t;
    t.values["step"] = 2;
    std::ostringstream out;
    EXPECT_EQ(
        runScriptText("wait 1\nexpect step 2\nexpect step 9\nkey back\nwait 5", "t.play", t, out),
        1);
    EXPECT_EQ(t.log(), "frame");
    EXPECT_EQ(out.str(), "t.play:3: expect step 9: step is 2\n");
}

// Blank and comment lines are not commands, so four lines give a count of 2.
TEST(ScriptRun, ReportsAllHeldWithCommandAndFrameCounts) {
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("wait 2\n\n# done\nkey back\n", "t.play", t, out), 0);
    EXPECT_EQ(out.str(), "t.play: all held (2 commands, 2 frames)\n");
}

struct MissingCase {
    const char* script;
    const char* report;
};

class MissingNode : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingNode, FailsNamingTheSegmentThatDidNotResolve) {
    FakeHarnessTarget t;
    t.addNode("main", {0, 0, 10, 10});
    t.addNode("main.panel", {0, 0, 10, 10});
    std::ostringstream out;
    EXPECT_EQ(runScriptText(GetParam().script, "t.play", t, out), 1);
    EXPECT_EQ(out.str(), GetParam().report);
    EXPECT_EQ(t.log(), "");  // nothing delivered, not even the first half of a gesture
}

INSTANTIATE_TEST_SUITE_P(
    Script, MissingNode,
    ::testing::Values(
        MissingCase{"click @nope",
                    "t.play:1: click @nope: no node @nope: 'nope' not found on stage\n"},
        MissingCase{"move @main.panel.btn",
                    "t.play:1: move @main.panel.btn: no node @main.panel.btn: 'btn' not found "
                    "under @main.panel\n"},
        MissingCase{"drag @main @main.x 3",
                    "t.play:1: drag @main @main.x 3: no node @main.x: 'x' not found under @main\n"},
        MissingCase{"sweep @", "t.play:1: sweep @: no node @: there is no root clip yet\n"},
        MissingCase{"down @x.y", "t.play:1: down @x.y: no node @x.y: 'x' not found on stage\n"}));

}  // namespace
}  // namespace rt
