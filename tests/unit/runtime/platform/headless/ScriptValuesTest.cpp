/*
 * Checks how ${name} placeholders in script lines are replaced by values given from outside. One
 * table calls substituteValues directly for lines that can be filled; the other goes through
 * parseScript, so that a refusal is seen as an ordinary script error with its line number. The
 * last tests cover a whole run with a name that is not set, and comments.
 */
#include "runtime/platform/headless/ScriptValues.h"

#include <gtest/gtest.h>

#include <sstream>

#include "doubles/FakeHarnessTarget.h"
#include "runtime/platform/headless/Script.h"
#include "runtime/platform/headless/ScriptParser.h"

namespace rt::script {
namespace {

struct Filled {
    const char* line;
    const char* result;
};

class ValuesFillLines : public ::testing::TestWithParam<Filled> {};

TEST_P(ValuesFillLines, WhereverTheyStand) {
    // The name with an empty value counts as set: its placeholder vanishes and no error is raised.
    const ScriptValues values{{"vehicle", "3"}, {"page", "Down"}, {"empty", ""}};
    std::string out;
    std::string error;
    ASSERT_TRUE(substituteValues(GetParam().line, values, out, error)) << error;
    EXPECT_EQ(out, GetParam().result);
}

// Placeholders may stand inside a word, side by side or alone. A dollar sign without a brace, and
// braces without a dollar sign, are ordinary text. Filling in the empty value leaves the space
// before it in place.
INSTANTIATE_TEST_SUITE_P(
    Script, ValuesFillLines,
    ::testing::Values(Filled{"click @main.conter.a${vehicle}", "click @main.conter.a3"},
                      Filled{"${page}", "Down"},
                      Filled{"expect petNo ${vehicle}${vehicle}", "expect petNo 33"},
                      Filled{"click @main.btn${page} ${empty}", "click @main.btnDown "},
                      Filled{"trace costs $5 {not a value}", "trace costs $5 {not a value}"}));

struct Refused {
    const char* line;
    const char* reason;
};

class ValuesRefuse : public ::testing::TestWithParam<Refused> {};

TEST_P(ValuesRefuse, WithAReasonAndTheLine) {
    const ParsedScript parsed =
        parseScript(std::string("wait 1\n") + GetParam().line, ScriptValues{{"vehicle", "3"}});
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_EQ(parsed.errors[0].reason, GetParam().reason);
}

// A well-formed name without a value is told apart from a malformed one, such as an empty name or
// one starting with a digit.
INSTANTIATE_TEST_SUITE_P(
    Script, ValuesRefuse,
    ::testing::Values(Refused{"expect petNo ${vehcle}",
                              "'${vehcle}' is not set (give it with --set vehcle=VALUE)"},
                      Refused{"wait ${vehicle", "'${' without a closing '}'"},
                      Refused{"wait ${}", "bad value name '${}'"},
                      Refused{"wait ${1a}", "bad value name '${1a}'"}));

TEST(ScriptValues, UnsetNameIsAScriptErrorAndNothingRuns) {
    fakes::FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("wait 2\nexpect petNo ${vehicle}\n", "v.play", t, out), 2);
    EXPECT_EQ(out.str(), "v.play:2: '${vehicle}' is not set (give it with --set vehicle=VALUE)\n");
    EXPECT_TRUE(t.events.empty());
}

TEST(ScriptValues, CommentsAreNotFilled) {
    // The name in the comment has no value, so filling comments would raise an error here. The
    // command keeps its source as filled in, wait 4.
    const ParsedScript parsed =
        parseScript("# for ${anything}\nwait ${n}", ScriptValues{{"n", "4"}});
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].source, "wait 4");
    EXPECT_EQ(std::get<Wait>(parsed.commands[0].action).frames, 4);
}

}  // namespace
}  // namespace rt::script
