// The root's navigator and sound gate, on the real game content.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameMain.h"
#include "doubles/GameApplication.h"
#include "library/game/GameLibrary.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/component/Slider.h"

namespace sudrovan {
namespace {

// Builds the whole root for each test. The platform gets plain pointers to the mixer, the sounds
// and the library, so these fixture members must outlive whatever on the stage uses them.
class Navigator : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    std::unique_ptr<rt::HeadlessMixer> mixer;
    rt::SymbolLibrary library;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    std::shared_ptr<GameMain> root;

    void SetUp() override {
        // These are shared by the whole process, so they are reset before the root is made and
        // again in TearDown; otherwise one test's music, cursor or bus state would reach the next.
        API::reset();
        MusicController::resetInstance();
        CursorManager::resetInstance();
        sounds.add("BgMusic", std::vector<int16_t>(44100 * 2, 0));
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().mixer = mixer.get();
        app.platform().sounds = &sounds;
        app.platform().library = &library;
        defineGameSymbols(library, art);
        root = library.createAs<GameMain>("GameMain");
        app.stage().addChild(root);
        app.runPendingScripts();
    }
    void TearDown() override {
        // The display tree goes first, while the mixer, sounds and library are still there, since
        // members are destroyed only after TearDown has returned.
        app.stage().removeChildren();
        root.reset();
        MusicController::resetInstance();
        CursorManager::resetInstance();
        API::reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    // Jumps over the preloader, which would otherwise take 120 ticks. A failed ASSERT here or in
    // goTo leaves only the helper; the calling test goes on.
    void toStartFrame() {
        root->gotoAndStop("startFrame");
        ASSERT_EQ(root->currentStep(), 0);
    }
    // With "stay" the number sent is the target step itself, not a distance, so a test can begin
    // at a chosen step.
    void goTo(int step) {
        API::eventListener().send(GameType::NEXT_GAME, step, "stay");
        ASSERT_EQ(root->currentStep(), step);
    }
    // Steps count from 0 and timeline frames from 1, so step 4 shows as frame 5.
    int mainFrame() const { return root->mainClip()->currentFrame(); }
};

// The bar is full at tick 96 and not at 95. The root then waits on frame 1 for 23 more ticks and
// moves to frame 2 on the 24th, which is tick 120 in all.
TEST_F(Navigator, PreloaderFillsInNinetySixTicksThenPlaysOnASecondLater) {
    EXPECT_TRUE(root->preloaderActive);
    frames(95);
    EXPECT_LT(root->percentage, 1.0);
    frames(1);
    EXPECT_DOUBLE_EQ(root->percentage, 1.0);
    EXPECT_EQ(root->currentFrame(), 1);
    frames(23);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_TRUE(root->preloaderActive);
    frames(1);
    EXPECT_FALSE(root->preloaderActive);
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_EQ(root->currentStep(), 0);
    EXPECT_EQ(mainFrame(), 1);
}

// One request on the bus: the step it starts from, the two values sent, and the step and main clip
// frame expected afterwards. An empty BusValue stands for a value left out.
struct NavCase {
    int from;
    BusValue data;
    BusValue dataType;
    int step;
    int frame;
};

class NavigationRules : public Navigator, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigationRules, NextStepRequestLandsWhereTheRulesSay) {
    const NavCase c = GetParam();
    toStartFrame();
    goTo(c.from);
    API::eventListener().send(GameType::NEXT_GAME, c.data, c.dataType);
    EXPECT_EQ(root->currentStep(), c.step);
    EXPECT_EQ(mainFrame(), c.frame);
    EXPECT_TRUE(root->liveStep());
}

// "add" and "remove" count from the current step: 13 + 2 = 15 wraps to 0, 5 - 2 = 3, and the text
// "3" added to 2 gives 5. "stay" takes the value as the step, so 9 with 4 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationRules,
    ::testing::Values(NavCase{3, {}, {}, 4, 5},                  // plain next
                      NavCase{14, 20, {}, 0, 1},                 // the replay button's data
                      NavCase{13, 2, std::string("add"), 0, 1},  // exactly 15 wraps
                      NavCase{5, 2, std::string("remove"), 3, 4},
                      NavCase{9, 4, std::string("stay"), 4, 5},
                      NavCase{2, std::string("3"), std::string("add"), 5, 6},  // text as a number
                      NavCase{6, 7, std::string("other"), 7, 8}));

TEST_F(Navigator, PastTheTableStopsWithTheErrorAfterTurningTheClip) {
    toStartFrame();
    goTo(13);
    // Cleared after goTo, so that the message found below can only come from the request that
    // follows. 13 + 3 = 16 is one past the value that wraps to 0.
    rt::clearTraceLog();
    API::eventListener().send(GameType::NEXT_GAME, 3, "add");
    EXPECT_NE(rt::traceLog().find("还没有定义类对象:16"), std::string::npos);
    EXPECT_FALSE(root->liveStep());
    EXPECT_EQ(mainFrame(), 16);  // as far as the clip goes
}

TEST_F(Navigator, SkipToTheCurrentStepChangesNothingAndSkipHomeWorks) {
    toStartFrame();
    goTo(5);
    // Comparing the pointer before and after shows that a skip to the current step keeps the same
    // live step object instead of building it again.
    IGameStep* live = root->liveStep();
    API::eventListener().send(GameType::SKIP, 5);
    EXPECT_EQ(root->liveStep(), live);
    API::eventListener().send(GameType::SKIP, 0);
    EXPECT_EQ(root->currentStep(), 0);
    EXPECT_EQ(mainFrame(), 1);
}

TEST_F(Navigator, EveryStepChangeStartsAWhiteOutAndTheErrorStartsNone) {
    toStartFrame();
    frames(40);  // the white-out of the first step has gone
    // No frame runs between the requests below, so earlier white-outs are still children and the
    // counts add up: one for step 3, two after 3 + 5 = 8, still two after 8 + 9 = 17.
    const int before = root->numChildren();
    goTo(3);
    EXPECT_EQ(root->numChildren(), before + 1);
    API::eventListener().send(GameType::NEXT_GAME, 5, "add");  // 8: fine
    EXPECT_EQ(root->numChildren(), before + 2);
    API::eventListener().send(GameType::NEXT_GAME, 9, "add");  // 17: the error
    EXPECT_EQ(root->numChildren(), before + 2);
    frames(40);  // each white-out removes itself when it has faded
    EXPECT_EQ(root->numChildren(), before);
}

TEST_F(Navigator, SoundGateDoesNothingOnThePreloaderAndRespectsTheMusicSwitch) {
    // 0.3 is neither the muted nor the full volume, so a change in either direction by the gate
    // would show.
    mixer->setMasterVolume(0.3);
    root->activateSound(false);
    root->activateSound(true);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0.3);
    toStartFrame();  // the music button starts the music: volume 1
    root->activateSound(false);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0);
    MusicController::getInstance().isRunning(false);
    // Starts from a known 0, so the 0 expected next proves that activateSound(true) does not raise
    // the volume while the music is switched off.
    mixer->setMasterVolume(0);
    root->activateSound(true);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0);
    MusicController::getInstance().isRunning(true);
    root->activateSound(false);
    root->activateSound(true);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 1);
}

// The slider's starting value is not passed on to the music: it reads 0.5 while the volume of
// BgMusic is still 1.
TEST_F(Navigator, SliderStartsAtHalfWhileTheVolumeStaysFullUntilItMoves) {
    toStartFrame();
    auto slider = std::dynamic_pointer_cast<Slider>(root->getChildByName("slider"));
    ASSERT_TRUE(slider);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5);
    EXPECT_DOUBLE_EQ(MusicController::getInstance().getSoundVolume("BgMusic"), 1);
}

}  // namespace
}  // namespace sudrovan
