#include "Program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <string>

#include "fixtures/ProgramRun.h"
#include "fixtures/ScratchDir.h"

namespace sudrovan {
namespace {

// Memory that runs out is a script error with a line that says so, not an abort.
TEST(Program, RunningOutOfMemoryIsAScriptErrorThatSaysSo) {
    std::ostringstream err;
    const int code = runCatchingExhaustion(
        [] {
#if defined(__SANITIZE_ADDRESS__)
            // The address sanitizer reports an allocation it cannot make instead of throwing.
            throw std::bad_alloc();
#endif
            std::string huge;
            huge.resize(size_t(1) << 46);  // 64 TiB
            return static_cast<int>(huge.size() & 1);
        },
        err);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(err.str(),
              "sudrovan: out of memory; is the script, or a value given to it, far too large?\n");

    std::ostringstream quiet;
    EXPECT_EQ(runCatchingExhaustion([] { return 1; }, quiet), 1);
    EXPECT_EQ(quiet.str(), "");
}

namespace fs = std::filesystem;
using rt::testing::runGame;
using rt::testing::ScratchDir;

fs::path writeScript(const ScratchDir& dir, const std::string& text) {
    const fs::path script = dir / "s.play";
    rt::testing::writeFile(script, text);
    return script;
}

// `shot` saves as `dump` does: whole or not at all, and only over a plain file, so a FIFO in its
// place is a script error at once instead of a run that waits for a reader for ever.
TEST(Program, ShotsAndDumpsReplaceOnlyPlainFilesAndLeaveNothingHalfWritten) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.png");
    const struct {
        std::string line;
        std::string reason;
    } cases[] = {
        {"shot " + (dir / "pipe.png").string(), "it is not a plain file"},
        {"dump " + (dir / "pipe.json").string(), "it is not a plain file"},
        {"shot " + (dir / "folder.png").string(), "it is a folder"},
        {"shot " + (dir / "absent" / "x.png").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto run =
            runGame({"--headless", "--script", writeScript(dir, c.line + "\n").string(),
                     "--data-dir", (dir / "data").string()},
                    {}, 30);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("s.play:1: " + c.line + ": cannot write "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "pipe.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    const auto good =
        runGame({"--headless", "--script",
                 writeScript(dir, "wait 2\nshot " + (dir / "ok.png").string() + "\n").string(),
                 "--data-dir", (dir / "data").string()},
                {}, 30);
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_EQ(rt::testing::readFile(dir / "ok.png").substr(1, 3), "PNG");
}

// Without a per-user folder (no HOME) the game keeps its data in a folder made for the run alone,
// never in a fixed name under the temporary folder that another user could have made first; with
// no temporary folder either it refuses to start and says why.
TEST(Program, WithoutAPerUserFolderTheDataGoesToAPrivateFolderOfItsOwn) {
    ScratchDir dir;
    fs::create_directories(dir / "sudrovan");
    rt::testing::writeFile(dir / "sudrovan" / "planted.txt", "someone else's");
    const std::map<std::string, std::optional<std::string>> noHome{
        {"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"TMPDIR", dir.path().string()}};
    const auto run = runGame(
        {"--headless", "--script", writeScript(dir, "expect not file planted.txt\n").string()},
        noHome, 60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    int own = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sudrovan-", 0) != 0)
            continue;
        ++own;
        struct stat st {};
        ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << name;
        EXPECT_NE(run.output.find("keeps its data in " + entry.path().string()), std::string::npos)
            << run.output;
    }
    EXPECT_EQ(own, 1);

    auto noTemp = noHome;
    noTemp["TMPDIR"] = (dir / "planted-file").string();
    rt::testing::writeFile(dir / "planted-file", "not a folder");
    const auto refused = runGame({"--headless", "--frames", "1"}, noTemp, 60);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("sudrovan: no folder to keep the game's data in ("),
              std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("give one with --data-dir DIR"), std::string::npos);
}

}  // namespace
}  // namespace sudrovan
