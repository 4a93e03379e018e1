/*
 * Asks one fixed world a list of conditions, each as a one-line expect script, and compares the
 * exact reason printed when it does not hold. Besides holding and failing there is a third
 * outcome, a state that cannot be read at all, and not does not turn that into success. The
 * separate tests below the table use worlds of their own: no sounds, an empty trace and another
 * game's number words.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "doubles/FakeHarnessTarget.h"
#include "runtime/platform/headless/Script.h"

namespace rt {
namespace {

using fakes::FakeHarnessTarget;

// One fixed world every condition is asked about.
void addWorld(FakeHarnessTarget& t) {
    t.addNode("main", {0, 0, 800, 600}, true, 3);
    t.addNode("main.btnNext", {10, 10, 20, 20}, false);
    t.addNode("main.btn", {40, 10, 20, 20}, true);
    t.values["step"] = 2;
    // Off by 0.0000001, which volume 0.5 accepts, while 0.5001 is refused; the report prints the
    // value unrounded.
    t.values["volume"] = 0.5000001;
    t.sounds.insert("bgm");
    t.files.insert("save.db");
    t.trace = "boot\nloaded level 2\n";
    t.cursorShown = false;
    // Both sides of a pressable area must reach the size: 96 is too low for 97, but 40 x 46 passes
    // 40, as the limit itself is enough.
    t.presses = {{"main.btn", {0, 0, 100, 96}}, {"main.pet.bolt", {600, 300, 40, 46}}};
}

struct ConditionCase {
    const char* condition;
    bool held;
    const char* detail;  // the reason printed when it fails
};

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, HoldOrFailWithTheStateFound) {
    FakeHarnessTarget t;
    addWorld(t);
    std::ostringstream out;
    const std::string line = std::string("expect ") + GetParam().condition;
    const int code = runScriptText(line, "c.play", t, out);
    if (GetParam().held) {
        EXPECT_EQ(code, 0) << out.str();
    } else {
        EXPECT_EQ(code, 1);
        // The line is repeated in the report as written, so detail holds only the part after it.
        EXPECT_EQ(out.str(), "c.play:1: " + line + ": " + GetParam().detail + "\n");
    }
}

// What a missing node means depends on the condition: frame fails with or without not, because
// there is no frame to compare, whereas hidden and not exists hold. petNo, a known word without a
// value, fails both ways too. Two nots cancel out. The trace is searched for a piece of text, so
// level 2 is found inside the last line, and extra blanks before the text are dropped. The name
// after except takes main.pet.bolt out of the check by its last segment.
INSTANTIATE_TEST_SUITE_P(
    Script, Conditions,
    ::testing::Values(
        ConditionCase{"step 2", true, ""}, ConditionCase{"step 3", false, "step is 2"},
        ConditionCase{"not step 2", false, "step is 2"}, ConditionCase{"not step 3", true, ""},
        ConditionCase{"not not step 2", true, ""},
        ConditionCase{"petNo 1", false, "petNo not available"},
        ConditionCase{"not petNo 1", false, "petNo not available"},
        ConditionCase{"volume 0.5", true, ""},
        ConditionCase{"volume 0.5001", false, "volume is 0.5000001"},
        ConditionCase{"frame @main 3", true, ""},
        ConditionCase{"frame @main 4", false, "@main is at frame 3"},
        ConditionCase{"frame @main.btn 1", false, "@main.btn is not a clip"},
        ConditionCase{"not frame @main.nope 1", false,
                      "no node @main.nope: 'nope' not found under @main"},
        ConditionCase{"visible @main.btn", true, ""},
        ConditionCase{"visible @main.btnNext", false,
                      "not visible (hidden itself, a hidden ancestor, or off stage?)"},
        ConditionCase{"visible @main.nope", false,
                      "no node @main.nope: 'nope' not found under @main"},
        ConditionCase{"hidden @main.btnNext", true, ""},
        ConditionCase{"hidden @main.nope", true, ""},  // a missing node is not visible
        ConditionCase{"hidden @main.btn", false, "visible"},
        ConditionCase{"not visible @main.btn", false, "visible"},
        ConditionCase{"exists @main.btnNext", true, ""},
        ConditionCase{"exists @other", false, "no node @other: 'other' not found on stage"},
        ConditionCase{"not exists @other", true, ""}, ConditionCase{"sound bgm", true, ""},
        ConditionCase{"sound click", false, "sound 'click' is not tracked"},
        ConditionCase{"file save.db", true, ""},
        ConditionCase{"file old.db", false, "no file 'old.db' in the data dir"},
        ConditionCase{"trace level 2", true, ""}, ConditionCase{"trace  level 2", true, ""},
        ConditionCase{"trace level 3", false, "not in the trace (last line: 'loaded level 2')"},
        ConditionCase{"not trace boot", false, "found in the trace"},
        ConditionCase{"pointer hidden", true, ""},
        ConditionCase{"pointer shown", false, "the pointer is hidden"},
        ConditionCase{"not pointer hidden", false, "the pointer is hidden"},
        ConditionCase{"targets 90", false,
                      "too small to press: @main.pet.bolt 40 x 46 at (600, 300)"},
        ConditionCase{"targets 90 except bolt", true, ""},
        ConditionCase{"targets 97 except bolt", false,
                      "too small to press: @main.btn 100 x 96 at (0, 0)"},
        ConditionCase{"targets 40", true, ""}));

// Were not applied to the missing answer, this would hold, so the run has to fail before negation.
TEST(ScriptConditions, SoundsNotAvailableFailEvenUnderNot) {
    FakeHarnessTarget t;
    t.soundsAvailable = false;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("expect not sound bgm", "c.play", t, out), 1);
    EXPECT_EQ(out.str(), "c.play:1: expect not sound bgm: sounds not available\n");
}

TEST(ScriptConditions, EmptyTraceSaysSo) {
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptText("until trace ready max 2", "c.play", t, out), 1);
    EXPECT_EQ(out.str(),
              "c.play:1: until trace ready max 2: gave up after 2 frames (the trace is empty)\n");
}

// petNo is refused with code 2 although the target has a value for it: the word list decides what
// a script may ask, not the values.
TEST(ScriptConditions, TheGamesOwnNumberWordsAreTheOnlyOnesBeyondTheRuntimes) {
    FakeHarnessTarget t;
    t.numberWords = {"laps"};
    t.values["laps"] = 3;
    t.values["petNo"] = 3;
    std::ostringstream held;
    EXPECT_EQ(runScriptText("expect laps 3\nexpect not laps 4", "c.play", t, held), 0)
        << held.str();
    std::ostringstream unknown;
    EXPECT_EQ(runScriptText("expect petNo 3", "c.play", t, unknown), 2);
    EXPECT_EQ(unknown.str(),
              "c.play:1: expect: unknown condition 'petNo' (usage: conditions: step N, frame @P N, "
              "visible @P, hidden @P, exists @P, sound NAME, volume V, laps N, file NAME, "
              "trace TEXT, pointer shown|hidden, targets N, not COND)\n");
}

}  // namespace
}  // namespace rt
