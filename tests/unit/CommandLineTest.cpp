#include "CommandLine.h"

#include <gtest/gtest.h>

namespace sudrovan {
namespace {

TEST(CommandLine, SetGivesScriptValuesAndTheLastOneWins) {
    const auto parsed = parseCommandLine(
        {"--script", "w.play", "--set", "vehicle=3", "--set", "label=a=b", "--set", "vehicle=5"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scriptValues,
              (rt::script::ScriptValues{{"vehicle", "5"}, {"label", "a=b"}}));
}

struct BadSet {
    std::vector<std::string> args;
    const char* error;
};

class CommandLineRefusesSet : public ::testing::TestWithParam<BadSet> {};

TEST_P(CommandLineRefusesSet, ThatIsNotNameEqualsValue) {
    EXPECT_EQ(parseCommandLine(GetParam().args).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineRefusesSet,
    ::testing::Values(
        BadSet{{"--set"}, "--set needs a value"},
        BadSet{{"--set", "vehicle"},
               "--set needs NAME=VALUE (a name of letters, digits and _), not 'vehicle'"},
        BadSet{{"--set", "=3"},
               "--set needs NAME=VALUE (a name of letters, digits and _), not '=3'"},
        BadSet{{"--set", "car no=3"},
               "--set needs NAME=VALUE (a name of letters, digits and _), not 'car no=3'"},
        // An empty folder would put the store in the folder the game was started from.
        BadSet{{"--data-dir", ""}, "--data-dir needs a folder name"},
        BadSet{{"--feedback-log", ""}, "--feedback-log needs a file name"}));

}  // namespace
}  // namespace sudrovan
