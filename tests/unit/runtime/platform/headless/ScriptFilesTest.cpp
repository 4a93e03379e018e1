/*
 * Runs the script commands that touch the disk, and scripts that are themselves files, inside a
 * directory made for each test. Tests write their scripts there, play them through runScriptFile
 * or runScriptText against a fake target, and compare the code and the start or whole of the
 * report. Parsing with its includes and filled-in values is finished before anything plays, so a
 * script refused for its text leaves the frame count at 0, while a failed dump or shot stops a run
 * that may already have played frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "doubles/FakeHarnessTarget.h"
#include "runtime/platform/headless/Script.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using fakes::FakeHarnessTarget;

// A fresh directory per test, removed afterwards.
class ScriptFiles : public ::testing::Test {
  protected:
    // The test's name keeps directories apart, and clearing first removes what an interrupted run
    // left behind, which would upset the test that counts files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / (std::string("script_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(ScriptFiles, DumpWritesTheWholeStateAndNoLeftovers) {
    FakeHarnessTarget t;
    t.json = R"({"step":2,"tree":{}})";
    const fs::path file = dir_ / "state.json";
    std::ostringstream out;
    ASSERT_EQ(runScriptText("dump " + file.string(), "f.play", t, out), 0) << out.str();
    EXPECT_EQ(read(file), t.json);
    // One entry means the dump is alone: a temporary file left from writing it would be counted
    // too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ScriptFiles, DumpThatCannotBeWrittenIsAScriptErrorAndStopsTheRun) {
    FakeHarnessTarget t;
    const fs::path file = dir_ / "missing" / "state.json";
    std::ostringstream out;
    EXPECT_EQ(runScriptText("dump " + file.string() + "\nwait 3", "f.play", t, out), 2);
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // end of the message open.
    EXPECT_EQ(out.str().rfind("f.play:1: dump " + file.string() + ": cannot write " +
                                  file.string() + ": No such file or directory",
                              0),
              0u)
        << out.str();
    EXPECT_EQ(t.frames, 0);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(ScriptFiles, FailedScreenshotIsAScriptError) {
    FakeHarnessTarget t;
    t.shotError = "disk full";
    std::ostringstream out;
    EXPECT_EQ(runScriptText("wait 1\nshot a.png\nwait 3", "f.play", t, out), 2);
    EXPECT_EQ(out.str(), "f.play:2: shot a.png: cannot write a.png: disk full\n");
    EXPECT_EQ(t.frames, 1);
}

TEST_F(ScriptFiles, RunsAScriptFileAndNamesItInReports) {
    const fs::path script = dir_ / "smoke.play";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // script is read.
    std::ofstream(script) << "# smoke\nwait 2\nexpect visible @main.btnNext\n";
    FakeHarnessTarget t;
    t.addNode("main", {0, 0, 10, 10});
    t.addNode("main.btnNext", {0, 0, 10, 10}, false);
    std::ostringstream out;
    EXPECT_EQ(runScriptFile(script, t, out), 1);
    EXPECT_EQ(out.str(), script.string() +
                             ":3: expect visible @main.btnNext: not visible (hidden itself, a "
                             "hidden ancestor, or off stage?)\n");
    EXPECT_EQ(t.frames, 2);
}

// Left in place, the three bytes would join the first word and wait would be unknown.
TEST_F(ScriptFiles, ByteOrderMarkAtTheStartIsAccepted) {
    const fs::path script = dir_ / "bom.play";
    std::ofstream(script) << "\xEF\xBB\xBFwait 2\n";
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptFile(script, t, out), 0) << out.str();
    EXPECT_EQ(t.frames, 2);
}

// A FIFO could feed the harness for ever and an overlong file is not a script: both fail at once.
TEST_F(ScriptFiles, FifoAndEndlessFilesFailClearly) {
    FakeHarnessTarget t;
    // Nothing writes to this FIFO, so an ordinary blocking open for reading would hang the test;
    // the kind of file must be found without waiting.
    const fs::path fifo = dir_ / "fifo.play";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ostringstream out;
    EXPECT_EQ(runScriptFile(fifo, t, out), 2);
    EXPECT_EQ(out.str(), fifo.string() + ": cannot read the script (not a plain file)\n");

    const fs::path big = dir_ / "big.play";
    {
        std::ofstream f(big, std::ios::binary);
        // Comment lines of 1024 bytes with their line end, so only the size can be at fault. The
        // loop still writes when exactly kMaxScriptBytes are down, which takes the file past the
        // bound.
        const std::string line(1023, '#');
        for (size_t written = 0; written <= kMaxScriptBytes; written += 1024)
            f << line << '\n';
    }
    std::ostringstream out2;
    EXPECT_EQ(runScriptFile(big, t, out2), 2);
    EXPECT_NE(out2.str().find("longer than"), std::string::npos) << out2.str();
    EXPECT_EQ(t.frames, 0);
}

// Shared parts of scripts: an included file's lines run in place, `${NAME}` picks the file, and a
// report names the file and line the command is written in.
TEST_F(ScriptFiles, IncludedLinesRunInPlaceAndReportTheirOwnFile) {
    // The value turns the include line into task_fire.play. more.play is found beside the file
    // that names it, in parts, not beside whole.play. The failing expect is reached after 1 + 3 =
    // 4 frames, and wait 9 does not run.
    fs::create_directories(dir_ / "parts");
    std::ofstream(dir_ / "parts" / "task_fire.play") << "wait 3\ninclude more.play\n";
    std::ofstream(dir_ / "parts" / "more.play") << "# nested\nexpect visible @main.gone\n";
    const fs::path script = dir_ / "whole.play";
    std::ofstream(script) << "wait 1\n  include parts/task_${service}.play\nwait 9\n";
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptFile(script, t, out, {{"service", "fire"}}), 1);
    EXPECT_EQ(t.frames, 4);
    EXPECT_EQ(out.str().substr(0, out.str().find(": expect")),
              (dir_ / "parts" / "more.play").string() + ":2");
}

TEST_F(ScriptFiles, BadIncludesAreScriptErrors) {
    std::ofstream(dir_ / "self.play") << "wait 1\ninclude self.play\n";
    std::ofstream(dir_ / "bad.play") << "wait 1\nclik 2 3\n";
    struct Case {
        const char* text;
        std::string expected;  // the report's start, after the folder
    };
    // self.play includes itself and is caught by the depth limit, not by its name. The wait 1
    // lines ahead of the errors play nothing, as the includes are read before the first frame.
    const Case cases[] = {
        {"include absent.play\n", "main.play:1: include: " + (dir_ / "absent.play").string() +
                                      ": cannot read the script (not a plain file)"},
        {"include self.play\n", "self.play:2: include: included more than 8 deep"},
        {"wait 1\ninclude ${nobody}.play\n", "main.play:2: include: '${nobody}' is not set"},
        {"wait 1\ninclude bad.play\n", "bad.play:2: unknown command 'clik'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path script = dir_ / "main.play";
        std::ofstream(script) << c.text;
        FakeHarnessTarget t;
        std::ostringstream out;
        EXPECT_EQ(runScriptFile(script, t, out), 2);
        // Each report names the file its line is written in, the script itself included.
        EXPECT_EQ(out.str().rfind(dir_.string() + "/" + c.expected, 0), 0u) << out.str();
        EXPECT_EQ(t.frames, 0);
    }
}

// Includes multiply and values repeat: what a script comes to is bounded, not only its file, and
// a script past the bound is refused before anything plays.
TEST_F(ScriptFiles, ScriptsThatGrowPastTheirBoundWithIncludesOrValuesAreRefused) {
    // fan.play would come to 2000 x 2000 = 4,000,000 commands from two small files. In valued.play
    // each line grows to 131,085 bytes with its line end: 31 lines make 4,063,635 bytes and 32
    // make 4,194,720, which is where the bound is crossed.
    std::string fan, leaf;
    for (int i = 0; i < 2000; ++i) {
        fan += "include leaf.play\n";
        leaf += "wait 1\n";
    }
    std::ofstream(dir_ / "fan.play") << fan;
    std::ofstream(dir_ / "leaf.play") << leaf;
    std::ofstream(dir_ / "long.play") << "include ${long}\n";
    std::string valued;
    for (int i = 0; i < 200; ++i)
        valued += "expect trace ${v}\n";
    std::ofstream(dir_ / "valued.play") << valued;
    std::ofstream(dir_ / "oneline.play") << "expect trace " + std::string(400'000, 'x') + "\n";
    const script::ScriptValues longValue{{"v", std::string(131072, 'y')},
                                         {"long", std::string(5000, 'z')}};
    struct Case {
        const char* script;
        std::string expected;
    };
    const Case cases[] = {
        {"main.play", "leaf.play:"},
        {"long.play", "long.play:1: include: the file name is longer than 4096 bytes"},
        {"valued.play", "valued.play:32: with its values filled in, the script is longer than "},
    };
    std::ofstream(dir_ / "main.play") << "include fan.play\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        FakeHarnessTarget t;
        std::ostringstream out;
        EXPECT_EQ(runScriptFile(dir_ / c.script, t, out, longValue), 2);
        EXPECT_EQ(out.str().rfind((dir_ / c.expected).string(), 0), 0u) << out.str().substr(0, 300);
        EXPECT_EQ(t.frames, 0);
    }
    FakeHarnessTarget t;
    std::ostringstream out;
    // Code 1, not 2: the line of 400,013 bytes was accepted and played, and failed only since the
    // trace does not hold the text.
    EXPECT_EQ(runScriptFile(dir_ / "oneline.play", t, out, longValue), 1) << "a long line is fine";
}

// The file system ends a name at a NUL byte, so such a name is refused, not cut short.
TEST_F(ScriptFiles, FileNamesWithANulByteAreRefused) {
    // The lengths are given because a string built from a bare literal would end at the NUL. Cut
    // short, the name would be that of a file a, hence the check that none exists.
    for (const std::string& line : {"dump " + (dir_ / "a").string() + std::string("\0b.json", 7),
                                    "shot " + (dir_ / "a").string() + std::string("\0b.png", 6)}) {
        FakeHarnessTarget t;
        std::ostringstream out;
        EXPECT_EQ(runScriptText(line, "f.play", t, out), 2);
        EXPECT_NE(out.str().find("f.play:1: "), std::string::npos);
        EXPECT_NE(out.str().find("file name holds a NUL byte"), std::string::npos) << out.str();
        EXPECT_FALSE(fs::exists(dir_ / "a"));
    }
}

TEST_F(ScriptFiles, UnreadableScriptIsAScriptError) {
    FakeHarnessTarget t;
    std::ostringstream out;
    EXPECT_EQ(runScriptFile(dir_ / "absent.play", t, out), 2);
    EXPECT_EQ(out.str(),
              (dir_ / "absent.play").string() + ": cannot read the script (not a plain file)\n");
    // A directory does exist, yet it is no plain file either.
    std::ostringstream out2;
    EXPECT_EQ(runScriptFile(dir_, t, out2), 2);
}

}  // namespace
}  // namespace rt
