/*
 * Feeds argument lists, without a program name, to parseCommandLine and checks what comes back.
 * Accepted input is judged by the fields of `options`, refused input by the exact text of `error`,
 * which is empty on success. Refusals that need no further checks are rows of one table run
 * through a single parameterised test.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace sudrovan {
namespace {

// The value starts after the first '=', so "label=a=b" gives "a=b", and the later vehicle=5
// replaces vehicle=3.
TEST(CommandLine, SetGivesScriptValuesAndTheLastOneWins) {
    const auto parsed = parseCommandLine(
        {"--script", "w.play", "--set", "vehicle=3", "--set", "label=a=b", "--set", "vehicle=5"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scriptValues,
              (rt::script::ScriptValues{{"vehicle", "5"}, {"label", "a=b"}}));
}

// `error` is the complete message, compared whole, so rewording a message in the parser means
// changing its rows here.
struct BadSet {
    std::vector<std::string> args;
    const char* error;
};

// Despite the suite's name, its rows also cover refusals of other options.
class CommandLineRefusesSet : public ::testing::TestWithParam<BadSet> {};

TEST_P(CommandLineRefusesSet, ThatIsNotNameEqualsValue) {
    EXPECT_EQ(parseCommandLine(GetParam().args).error, GetParam().error);
}

// The size rows fail in different ways: "2048" has no height, "0x10" has a width below 1, and
// "20x10px" has text after a valid size.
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
        BadSet{{"--feedback-log", ""}, "--feedback-log needs a file name"},
        BadSet{{"--fit", "stretch"}, "--fit is exact or keep, not 'stretch'"},
        BadSet{{"--window-size", "2048"},
               "--window-size needs WIDTHxHEIGHT in pixels (1 to 16384), not '2048'"},
        BadSet{{"--window-size", "0x10"},
               "--window-size needs WIDTHxHEIGHT in pixels (1 to 16384), not '0x10'"},
        BadSet{{"--window-size", "20x10px"},
               "--window-size needs WIDTHxHEIGHT in pixels (1 to 16384), not '20x10px'"}));

TEST(CommandLine, FitAndDeviceSize) {
    const Options o = parseCommandLine({"--fit", "keep", "--window-size", "2400x1080"}).options;
    EXPECT_EQ(o.fit, rt::FitMode::Keep);
    EXPECT_EQ(o.windowSize, (std::pair{2400, 1080}));
    // `fit` stays unset without the option, so a caller can tell "not asked" from an explicit
    // choice.
    EXPECT_FALSE(parseCommandLine({}).options.fit) << "exact unless asked (or kept in the store)";
}

// A run without a script plays at most a day of frames, as a script's wait does.
TEST(CommandLine, FramesAreWholeAndAtMostADay) {
    // The limit itself is accepted: 24 frames a second times 86400 seconds is 2073600.
    EXPECT_EQ(parseCommandLine({"--frames", "2073600"}).options.frames, 2073600);
    // One past the limit, the largest signed 64-bit number, a negative, an exponent form and an
    // empty value.
    for (const char* bad : {"2073601", "9223372036854775807", "-1", "1e3", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseCommandLine({"--frames", bad}).error,
                  std::string("--frames needs a whole number from 0 to 2073600 (a day), not '") +
                      bad + "'");
    }
}

}  // namespace
}  // namespace sudrovan
