/*
 * Exercises saving a picture's bytes by way of three modes: a Pictures folder, a data folder, and
 * a native dialog. Small scripts named zenity or kdialog, placed first or alone on PATH, play the
 * part of the dialog, so its arguments, answer and exit code are under the test's control.
 * saveBytes returns its outcome directly, while saveBytesLater delivers it through a
 * MainThreadQueue that the test has to drain. All files go under a scratch folder that each test
 * gets afresh.
 */
#include "runtime/services/SaveDialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "fixtures/StandInPrograms.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

using Result = SaveOutcome::Result;
using testing::dialogAnsweringWhenTold;
using testing::readFile;
using testing::ScopedEnv;
using testing::ScratchDir;
using testing::writeFile;
using testing::writeScript;

class SaveDialogTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    void SetUp() override {
        clearTraceLog();
        // The data folder is not created here, so the headless saves have to cope with its
        // absence.
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(pictures);
    }

    // Must stay declared before bin and pictures, whose initialisers use it; members are built in
    // declaration order.
    ScratchDir dir;
    const std::filesystem::path bin = dir / "bin";
    const std::filesystem::path pictures = dir / "Pictures";
};

TEST_F(SaveDialogTest, NumbersNamesInsteadOfOverwriting) {
    writeFile(pictures / "traceImg-1.jpg", "someone else's");
    SaveDialog dialog(SaveDialog::Mode::PicturesFolder, dir / "data", pictures);
    // The plain name is free the first time; after that the count starts at 1, finds -1 taken by
    // the foreign file, and moves on to -2 and -3.
    const std::string expected[] = {"traceImg.jpg", "traceImg-2.jpg", "traceImg-3.jpg"};
    for (int i = 0; i < 3; ++i) {
        const SaveOutcome o = dialog.saveBytes("traceImg.jpg", "picture " + std::to_string(i));
        ASSERT_EQ(o.result, Result::Saved) << o.error;
        EXPECT_EQ(o.path, pictures / expected[i]);
        EXPECT_EQ(readFile(o.path), "picture " + std::to_string(i));
    }
    EXPECT_EQ(readFile(pictures / "traceImg-1.jpg"), "someone else's");
    // Folders in the proposal are dropped: the file stays in the Pictures folder.
    EXPECT_EQ(dialog.saveBytes("../../escape.jpg", "x").path, pictures / "escape.jpg");
    EXPECT_NE(traceLog().find("saved " + (pictures / "traceImg.jpg").string()), std::string::npos);
    // Five files are expected: the foreign -1, the three numbered saves and escape.jpg.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(pictures))
        ++files;
    EXPECT_EQ(files, 5u);  // no temporary file left behind
}

TEST_F(SaveDialogTest, HeadlessSavesIntoTheDataDir) {
    EXPECT_EQ(SaveDialog::chooseMode(true), SaveDialog::Mode::DataDir);
    SaveDialog dialog(SaveDialog::Mode::DataDir, dir / "data", pictures);
    EXPECT_EQ(dialog.saveBytes("traceImg.jpg", "a").path, dir / "data" / "traceImg.jpg");
    EXPECT_EQ(dialog.saveBytes("traceImg.jpg", "b").path, dir / "data" / "traceImg-1.jpg");
    // An empty proposal falls back to traceImg.jpg, and with that name and -1 already taken it
    // becomes -2.
    EXPECT_EQ(dialog.saveBytes("", "c").path, dir / "data" / "traceImg-2.jpg");
}

TEST_F(SaveDialogTest, DialogGetsTheNameAsOneLiteralArgument) {
    const auto args = dir / "args.txt";
    const auto chosen = dir / "chosen.jpg";
    // The script writes each argument it receives on a line of its own, then prints the chosen
    // path to standard output as its answer. An argument split on the way would show up as extra
    // lines.
    writeScript(bin / "zenity", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                    args.string() + "'\nprintf '%s\\n' '" + chosen.string() +
                                    "'\n");
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    ScopedEnv display("DISPLAY", ":99");
    EXPECT_EQ(SaveDialog::chooseMode(false), SaveDialog::Mode::NativeDialog);

    // Three ways of making a shell run a command: substitution, a semicolon and backticks. If the
    // name ever passed through a shell, one of the marker files could appear.
    const std::string hostile = "car$(touch pwned);touch pwned2;`touch pwned3`.jpg";
    SaveDialog dialog(SaveDialog::Mode::NativeDialog, dir / "data", pictures);
    const SaveOutcome o = dialog.saveBytes(hostile, "jpeg bytes");
    ASSERT_EQ(o.result, Result::Saved) << o.error;
    // The dialog's answer wins over the proposed name, and the file is written there without
    // renumbering.
    EXPECT_EQ(o.path, chosen);
    EXPECT_EQ(readFile(chosen), "jpeg bytes");
    // The file name must arrive unquoted and unescaped, joined to the Pictures folder as the
    // proposed place.
    EXPECT_EQ(readFile(args), "--file-selection\n--save\n--confirm-overwrite\n--filename=" +
                                  (pictures / hostile).string() + "\n");
    for (const char* marker : {"pwned", "pwned2", "pwned3"}) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / marker)) << marker;
        EXPECT_FALSE(std::filesystem::exists(dir / marker)) << marker;
    }
}

TEST_F(SaveDialogTest, DialogCancelAndFailureSaveNothing) {
    // Only the test's folder: a dialog the machine itself has installed must not answer.
    ScopedEnv path("PATH", bin.string());
    SaveDialog dialog(SaveDialog::Mode::NativeDialog, dir / "data", pictures);

    // With no system folders on PATH the scripts can use only shell builtins, which exit is.
    writeScript(bin / "kdialog", "exit 1\n");  // the only dialog on PATH: kdialog, cancelled
    EXPECT_EQ(dialog.saveBytes("traceImg.jpg", "x").result, Result::Cancelled);
    EXPECT_NE(traceLog().find("cancelled"), std::string::npos);

    // Exit code 1 counts as the player's choice, but another code such as 3 is a failure, and the
    // error text has to name it.
    writeScript(bin / "kdialog", "exit 3\n");
    const SaveOutcome o = dialog.saveBytes("traceImg.jpg", "x");
    EXPECT_EQ(o.result, Result::Failed);
    EXPECT_NE(o.error.find("3"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(pictures));
}

// The player takes their time: the ask is waited for off the caller's thread, a second save
// meanwhile is refused, and the answer comes through the caller's queue.
TEST_F(SaveDialogTest, AnAskIsWaitedForOffTheCallersThread) {
    const auto go = dir / "go";
    const auto chosen = dir / "chosen.jpg";
    writeScript(bin / "zenity", dialogAnsweringWhenTold(go, chosen));
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    // Declared before the dialog, which is handed its address, so that the queue is destroyed
    // after it.
    MainThreadQueue queue;
    SaveDialog dialog(SaveDialog::Mode::NativeDialog, dir / "data", pictures, &queue);
    std::vector<SaveOutcome> answers;
    const auto keep = [&](const SaveOutcome& o) { answers.push_back(o); };
    ASSERT_TRUE(dialog.saveBytesLater("traceImg.jpg", "first", keep));
    EXPECT_TRUE(dialog.asking());
    // The refused save must not replace the bytes of the pending one; the file read at the end
    // still holds "first".
    EXPECT_FALSE(dialog.saveBytesLater("traceImg.jpg", "second", keep));
    // Nothing has been answered yet, so draining here must call nobody.
    queue.drain();
    EXPECT_TRUE(answers.empty());

    // The script's dialog waits for this file to appear before it answers.
    writeFile(go, "");
    // Polls for at most 1000 * 10 ms = 10 s, so a dialog that never finishes fails the test
    // instead of hanging it.
    for (int i = 0; i < 1000 && dialog.asking(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(dialog.asking());
    // The ask is over by now, but its outcome still sits in the queue: asking() turns false before
    // the callback has run.
    EXPECT_TRUE(answers.empty()) << "answered on the caller's thread only";
    queue.drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, Result::Saved) << answers[0].error;
    EXPECT_EQ(readFile(chosen), "first");
    // The next save may ask again.
    EXPECT_TRUE(dialog.saveBytesLater("traceImg.jpg", "third", keep));
}

TEST_F(SaveDialogTest, ADialogStillOpenEndsWithItsOwnerAndItsAnswerIsDropped) {
    writeScript(bin / "zenity", "sleep 20\n");
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    MainThreadQueue queue;
    bool answered = false;
    const auto started = std::chrono::steady_clock::now();
    {
        SaveDialog dialog(SaveDialog::Mode::NativeDialog, dir / "data", pictures, &queue);
        ASSERT_TRUE(dialog.saveBytesLater("traceImg.jpg", "x",
                                          [&](const SaveOutcome&) { answered = true; }));
        // Gives the script time to start, so that the destructor at the end of this scope meets a
        // dialog that is still open.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    // Draining after the dialog is gone shows that no leftover answer in the queue still reaches
    // the callback.
    queue.drain();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(std::filesystem::is_empty(pictures));
}

}  // namespace
}  // namespace rt
