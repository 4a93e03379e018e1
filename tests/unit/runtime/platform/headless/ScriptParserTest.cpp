/*
 * Feeds text to parseScript and looks at the result directly: a list of commands, each with its
 * line, its trimmed source and an action variant, and a list of errors, each with a line and a
 * reason. A bad line is recorded and parsing goes on, so one call can report several. The game's
 * own number words are passed in and become part of the usage text for conditions. One test goes
 * through runScriptText to show that bad lines keep the whole script from playing.
 */
#include "runtime/platform/headless/ScriptParser.h"

#include <gtest/gtest.h>

#include <sstream>

#include "doubles/FakeHarnessTarget.h"
#include "runtime/platform/headless/Script.h"

namespace rt::script {
namespace {

struct BadLine {
    const char* line;
    // Compared in full, usage hint included, so rewording a hint means changing its rows.
    const char* reason;
};

class ParseErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ParseErrors, NameTheLineAndTheReason) {
    // A good line goes first so that the reported line has to be 2, and exactly one error shows
    // that a line stops at its first fault. Passing petNo is what puts petNo N into the usage text
    // of the conditions.
    const ParsedScript parsed =
        parseScript(std::string("wait 1\n") + GetParam().line + "\n", {}, GameWords{"petNo"});
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_EQ(parsed.errors[0].reason, GetParam().reason);
}

// The number of arguments chooses how they are read: move 1 has one, so it must be a path, and
// move 1 y has two, so both must be numbers. A trailing ms makes wait a time: xms fails on x,
// while 5s is taken as a count. Limits are inclusive: a day is 86,400,000 ms or 2,073,600 frames
// at 24 a second, and one frame more is refused. A count too long for a 64-bit integer is reported
// as too large, not as malformed. inf is no number here, so it fails before the limit is checked.
INSTANTIATE_TEST_SUITE_P(
    Script, ParseErrors,
    ::testing::Values(
        BadLine{"clik 1 2", "unknown command 'clik'"}, BadLine{"Wait 1", "unknown command 'Wait'"},
        BadLine{"wait", "wait: wrong number of arguments (usage: wait N | wait Nms)"},
        BadLine{"wait -1",
                "wait: bad count '-1' (a whole number is needed) (usage: wait N | wait Nms)"},
        BadLine{"wait 5s",
                "wait: bad count '5s' (a whole number is needed) (usage: wait N | wait Nms)"},
        BadLine{"wait xms", "wait: bad number 'x' (usage: wait N | wait Nms)"},
        BadLine{"move 1", "move: expected a path like @a.b, got '1' (usage: move X Y | move @P)"},
        BadLine{"move 1 y", "move: bad number 'y' (usage: move X Y | move @P)"},
        BadLine{"move 1 2 3", "move: wrong number of arguments (usage: move X Y | move @P)"},
        BadLine{"click @a..b",
                "click: empty segment in path '@a..b' (usage: click X Y | click @P)"},
        BadLine{"down @a.", "down: empty segment in path '@a.' (usage: down [X Y | @P])"},
        BadLine{"drag @a @b 0",
                "drag: count '0' is too small (at least 1) (usage: drag @A @B [N])"},
        BadLine{"drag @a 5 5", "drag: expected a path like @a.b, got '5' (usage: drag @A @B [N])"},
        BadLine{"sweep @a 0", "sweep: count '0' is too small (at least 1) (usage: sweep @P [N])"},
        BadLine{"key home", "key: unknown key 'home' (usage: key back | menu | search | other)"},
        BadLine{"activate now", "activate: wrong number of arguments (usage: activate)"},
        BadLine{"shot out.jpg",
                "shot: file name 'out.jpg' must end in .png (usage: shot FILE.png)"},
        BadLine{"dump state", "dump: file name 'state' must end in .json (usage: dump FILE.json)"},
        BadLine{"expect visble @a",
                "expect: unknown condition 'visble' (usage: conditions: step N, frame @P N, "
                "visible @P, hidden @P, exists @P, sound NAME, volume V, petNo N, file NAME, "
                "trace TEXT, pointer shown|hidden, targets N, not COND)"},
        BadLine{"expect not",
                "expect: missing condition (usage: conditions: step N, frame @P N, "
                "visible @P, hidden @P, exists @P, sound NAME, volume V, petNo N, "
                "file NAME, trace TEXT, pointer shown|hidden, targets N, not COND)"},
        BadLine{"expect frame @a x",
                "expect: bad count 'x' (a whole number is needed) (usage: frame @P N)"},
        BadLine{"expect step", "expect: wrong number of arguments to step (usage: step N)"},
        BadLine{"expect step 1 2", "expect: wrong number of arguments to step (usage: step N)"},
        BadLine{"expect volume loud", "expect: bad number 'loud' (usage: volume V)"},
        BadLine{"expect step inf", "expect: bad number 'inf' (usage: step N)"},
        BadLine{"expect trace", "expect: wrong number of arguments to trace (usage: trace TEXT)"},
        BadLine{"expect pointer up",
                "expect: pointer: 'up' is neither shown nor hidden (usage: pointer shown|hidden)"},
        BadLine{"expect targets 90 but bolt",
                "expect: targets: after the size only 'except NAME...' may follow "
                "(usage: targets N [except NAME...])"},
        BadLine{"expect targets 90 except",
                "expect: targets: after the size only 'except NAME...' may follow "
                "(usage: targets N [except NAME...])"},
        BadLine{"click @btn(40)",
                "click: bad offset '(40)' (write @P(DX,DY)) (usage: click X Y | click @P)"},
        BadLine{"click @btn(4,x)", "click: bad number 'x' (usage: click X Y | click @P)"},
        BadLine{"expect visible main",
                "expect: expected a path like @a.b, got 'main' (usage: visible @P)"},
        BadLine{"until step 3 max", "until: max needs a frame count (usage: until COND [max N])"},
        BadLine{"until step 3 max -2",
                "until: bad count '-2' (a whole number is needed) "
                "(usage: until COND [max N])"},
        // Counts with a sane upper bound: none runs for months or allocates before it starts.
        BadLine{"wait 1e300ms",
                "wait: time '1e300ms' is too long (at most 86400000ms) "
                "(usage: wait N | wait Nms)"},
        BadLine{"wait infms", "wait: bad number 'inf' (usage: wait N | wait Nms)"},
        BadLine{"wait 2073601",
                "wait: count '2073601' is too large (at most 2073600) (usage: wait N | wait Nms)"},
        BadLine{"wait 99999999999999999999999",
                "wait: count '99999999999999999999999' is too "
                "large (at most 2073600) (usage: wait N | wait Nms)"},
        BadLine{"until step 3 max 2073601",
                "until: count '2073601' is too large (at most "
                "2073600) (usage: until COND [max N])"},
        BadLine{"drag @main @main 400000000",
                "drag: count '400000000' is too large (at most "
                "100000) (usage: drag @A @B [N])"},
        BadLine{"sweep @a 1001",
                "sweep: count '1001' is too large (at most 1000) (usage: sweep @P [N])"}));

TEST(ScriptParse, ReportsEveryBadLineAndRunsNothing) {
    using fakes::FakeHarnessTarget;
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("wait 2\nclik 1 2\n\nwait x\nkey back\n", "bad.play", t, out), 2);
    EXPECT_EQ(out.str(),
              "bad.play:2: unknown command 'clik'\n"
              "bad.play:4: wait: bad count 'x' (a whole number is needed) "
              "(usage: wait N | wait Nms)\n");
    EXPECT_TRUE(t.events.empty());
}

TEST(ScriptParse, KeepsLineNumbersAcrossCommentsBlanksAndCrLf) {
    const ParsedScript parsed = parseScript("  # intro\r\n\r\n\twait 2  \r\n#wait 9\nkey back");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[0].source, "wait 2");
    EXPECT_EQ(std::get<Wait>(parsed.commands[0].action).frames, 2);
    EXPECT_EQ(parsed.commands[1].line, 5);
}

TEST(ScriptParse, TrailingMaxIsTheLimitEvenAfterTraceText) {
    // Only a max N at the very end is the limit. The earlier max 10 is followed by more words and
    // stays in the text, as do the three blanks inside it, since trace text is kept as written.
    const ParsedScript parsed = parseScript("until trace got max 10 of   them max 30");
    ASSERT_TRUE(parsed.errors.empty());
    const auto& u = std::get<Until>(parsed.commands.at(0).action);
    EXPECT_EQ(u.condition.kind, ConditionKind::Trace);
    EXPECT_EQ(u.condition.text, "got max 10 of   them");
    EXPECT_EQ(u.maxFrames, 30);
    EXPECT_EQ(std::get<Until>(parseScript("until step 1").commands.at(0).action).maxFrames, 2400);
}

TEST(ScriptParse, ReadsPathsNegationAndFileNames) {
    const ParsedScript parsed =
        parseScript("expect not not visible @\nup\ndown @a.b\nshot out dir/my shot.png");
    ASSERT_TRUE(parsed.errors.empty());
    // The two nots cancel to negated false, and a bare @ is the empty path, the root.
    const auto& e = std::get<Expect>(parsed.commands.at(0).action);
    EXPECT_FALSE(e.condition.negated);
    EXPECT_EQ(e.condition.node.path, "");
    const auto& up = std::get<Press>(parsed.commands.at(1).action);
    EXPECT_FALSE(up.down);
    // Without a place at stays empty, leaving the last pointer position to be used when the
    // command plays.
    EXPECT_FALSE(up.at.has_value());
    const auto& down = std::get<Press>(parsed.commands.at(2).action);
    EXPECT_EQ(std::get<NodePath>(*down.at).path, "a.b");
    // shot takes the rest of the line as its name, so the blank inside it is kept.
    EXPECT_EQ(std::get<Shot>(parsed.commands.at(3).action).file, "out dir/my shot.png");
}

}  // namespace
}  // namespace rt::script
