#pragma once
// A running application with the shared services fresh, a headless mixer over short sounds of the
// washing names, and helpers that drive the pointer and the frames as a finger would.
#include <gtest/gtest.h>

#include <memory>

#include "../audio/AudioTestSounds.h"
#include "../storage/ScratchDir.h"
#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/display/Stage.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/ShareObjectManager.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan::washtest {

class WashFixture : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    std::unique_ptr<rt::HeadlessMixer> mixer;
    // The gold score's store lives here, never in the working folder.
    rt::testing::ScratchDir data;

    void SetUp() override {
        app.platform().dataDir = data.path();
        for (const char* name : {"sponge", "shower", "Ca2", "pop"})
            rt::testing::addTestSound(sounds, name, 300);
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = mixer.get();
        resetServices();
    }
    void TearDown() override { resetServices(); }
    static void resetServices() {
        API::reset();
        MusicController::resetInstance();
        CursorManager::resetInstance();
        ShakeHelp::resetInstance();
        ShareObjectManager::resetInstance();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    void move(double x, double y) { app.pointerMove(x, y); }
    void tap(const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        app.pointerMove(x, y);
        app.pointerDown(x, y);
        frames(1);
        app.pointerUp(x, y);
    }
    // The zig-zag a finger makes over `area`, one stop a frame, rows and steps 20 px apart.
    void sweep(const rt::Rect& area, int passes = 1) {
        for (int p = 0; p < passes; ++p) {
            bool right = true;
            for (double y = area.y + 10; y < area.bottom(); y += 20, right = !right)
                for (int i = 0; i * 20 + 10 < area.width; ++i) {
                    const double x = right ? area.x + 10 + i * 20
                                           : area.x + 10 + (int((area.width - 10) / 20) - i) * 20;
                    move(x, y);
                    frames(1);
                }
        }
    }
};

}  // namespace sudrovan::washtest
