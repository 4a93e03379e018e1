#include "runtime/platform/FeedbackLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "fixtures/AudioTestSounds.h"
#include "fixtures/QuietTrace.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/audio/WatchedMixer.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Presses and the sounds that start are written as they happen, with the frame and the step of
// that moment; a sound that got no channel (unknown) was never heard and is not written.
TEST(FeedbackLog, WritesPressesAndSoundStartsAsTheyHappen) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "feedback.log";
    Application app(1280, 768, 24);
    SoundLibrary sounds;
    testing::addTestSound(sounds, "beep", 500);
    std::string step = "3";
    FeedbackLog log(file, app, [&step] { return step; });
    ASSERT_TRUE(log.isOpen());
    app.setPressWatcher([&log](double x, double y) { log.press(x, y); });
    WatchedMixer mixer(std::make_unique<HeadlessMixer>(sounds),
                       [&log](const std::string& name) { log.sound(name); });
    app.runFrame(app.frameMilliseconds());
    app.pointerDown(12.5, 40);
    mixer.play("beep", 1);
    const rt::testing::QuietTrace quiet;
    mixer.play("nothing", 1);
    app.runFrame(app.frameMilliseconds());
    step = "4";
    app.pointerDown(600, 300);
    // A loop that runs silent is heard when it is turned up, once.
    const auto loop = mixer.play("beep", -1);
    ASSERT_TRUE(loop);
    mixer.setVolume(*loop, 0);
    mixer.setVolume(*loop, 0);
    app.runFrame(app.frameMilliseconds());
    mixer.setVolume(*loop, 0.4);
    mixer.setVolume(*loop, 0.8);
    EXPECT_EQ(readAll(file),
              "1 press 12.5 40 3\n1 sound beep\n2 press 600 300 4\n2 sound beep\n3 sound beep\n");
    app.setPressWatcher(nullptr);
}

TEST(FeedbackLog, AFileThatCannotBeWrittenSaysSo) {
    Application app(1280, 768, 24);
    const rt::testing::QuietTrace quiet;
    clearTraceLog();
    FeedbackLog log("/nonexistent-folder/feedback.log", app, nullptr);
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(traceLog().find("feedback log: cannot write"), std::string::npos);
    log.press(1, 2);  // no file: nothing happens
}

}  // namespace
}  // namespace rt
