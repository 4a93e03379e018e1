#include "RunServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/AudioTestSounds.h"
#include "fixtures/ScratchDir.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/display/Stage.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/ShareObjectManager.h"
#include "webgame/type/SaveType.h"

namespace sudrovan {
namespace {

// One run: an application with its own mixer and data folder.
struct GameRun {
    rt::SoundLibrary sounds;
    std::unique_ptr<rt::HeadlessMixer> mixer;
    rt::testing::ScratchDir data;
    rt::Application app{1280, 768, 24};

    GameRun() {
        rt::testing::addTestSound(sounds, "pop", 100);
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = mixer.get();
        app.platform().dataDir = data.path();
    }
    bool popped() const {
        for (const auto& c : mixer->playing())
            if (c.asset == "pop")
                return true;
        return false;
    }
};

class HandedStage : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        MusicController::resetInstance();
        ShareObjectManager::resetInstance();
        CursorManager::resetInstance();
    }
};

// The services use the stage they are handed, and no other: an application of its own is not
// enough to reach them.
TEST_F(HandedStage, ServicesWorkThroughTheStageHandedOverOnly) {
    GameRun handed;
    handStageToServices(handed.app.stage());
    handed.app.stage().setCursorVisible(false);
    {
        GameRun other;
        other.app.stage().setCursorVisible(false);
        MusicController::getInstance().playSound("pop", 1);
        // No hand item: the system cursor shows.
        CursorManager::getInstance().addHandsItem(nullptr);
        EXPECT_FALSE(other.popped());
        EXPECT_FALSE(other.app.stage().cursorRequested());
    }
    EXPECT_TRUE(handed.popped());
    EXPECT_TRUE(handed.app.stage().cursorRequested());

    ShareObjectManager::getInstance().setShareData(SaveType::SCROE, int64_t{7});
    ShareObjectManager::resetInstance();
    // A fresh instance still has the stage, and so the same folder.
    EXPECT_EQ(ShareObjectManager::getInstance().scoreText(0), "7");
}

// Once the run's stage has gone, a service works as one without a platform until the next run
// hands over its own.
TEST_F(HandedStage, AGoneStageLeavesTheServicesIdleUntilTheNextRun) {
    {
        GameRun first;
        handStageToServices(first.app.stage());
        MusicController::getInstance().playSound("pop", 1);
        EXPECT_TRUE(first.popped());
    }
    GameRun second;
    MusicController::getInstance().playSound("pop", 1);
    EXPECT_FALSE(second.popped());
    handStageToServices(second.app.stage());
    MusicController::getInstance().playSound("pop", 1);
    EXPECT_TRUE(second.popped());
}

}  // namespace
}  // namespace sudrovan
