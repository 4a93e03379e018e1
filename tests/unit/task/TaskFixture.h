/*
 * Tests build scenes from the box and still-clip factories, put them up with show(), then press,
 * move and run frames by hand. Time passes only when a test runs frames. The services are shared
 * singletons, so they are reset on both sides of each test.
 */
#pragma once
// A running application with fresh services and short sounds of the repair tasks, a stand-in main
// clip with "btnNext" and "skipBtn", timelines made of plain boxes, and a finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../audio/AudioTestSounds.h"
#include "doubles/GameApplication.h"
#include "library/task/TaskArt.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/display/Stage.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan::tasktest {

// A filled rectangle from (x, y), its origin at its top-left corner.
inline rt::SymbolLibrary::Factory box(double x, double y, double w, double h) {
    // The numbers are captured by value, so the factory can outlive this call and makes a new box
    // each time it is run.
    return [x, y, w, h] {
        auto b = std::make_shared<rt::Container>();
        b->graphics().beginFill(0x336699);
        b->graphics().drawRect(0, 0, w, h);
        b->graphics().endFill();
        b->setPosition(x, y);
        return std::static_pointer_cast<rt::DisplayObject>(b);
    };
}

// A still clip of `frames` boxes at (x, y), one per frame.
inline rt::SymbolLibrary::Factory looks(int frames, double x, double y, double size = 40) {
    auto t = taskArt::timeline("Looks", frames);
    for (int f = 1; f <= frames; ++f)
        t->placements.push_back({"", f, f, box(0, 0, size, size), {}});
    std::shared_ptr<const rt::Timeline> shared = t;
    // Clips from one factory share a single read-only timeline, which the captured pointer keeps
    // alive; only the clip itself is new.
    return [shared, x, y] {
        auto c = std::make_shared<taskArt::StillClip>(shared);
        c->setPosition(x, y);
        return std::static_pointer_cast<rt::DisplayObject>(c);
    };
}

class TaskFixture : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    // Declared after the sounds it is built over, so it is destroyed before them.
    std::unique_ptr<rt::HeadlessMixer> mixer;
    std::shared_ptr<rt::Container> main = std::make_shared<rt::Container>();
    std::shared_ptr<rt::DisplayObject> btnNext = box(1100, 600, 100, 100)();
    std::shared_ptr<rt::DisplayObject> skipBtn = box(1100, 40, 100, 100)();
    int nextGames = 0;

    void SetUp() override {
        for (const char* name : {"Tan", "Caluo", "popt", "shower"})
            rt::testing::addTestSound(sounds, name, 400);
        rt::testing::addTestSound(sounds, "Yeti", 2000);
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = mixer.get();
        // Has to come before the subscription below, since it resets the API that holds the
        // handlers.
        resetServices();
        API::eventListener().add(GameType::NEXT_GAME, [this](const BusEvent&) { ++nextGames; });
        app.stage().addChild(main);
        btnNext->setName("btnNext");
        skipBtn->setName("skipBtn");
    }
    void TearDown() override {
        // The scene leaves the main clip before the services it may use are reset.
        main->removeChildren();
        DataVo::petNo = 2;
        resetServices();
    }
    static void resetServices() {
        API::reset();
        MusicController::resetInstance();
        CursorManager::resetInstance();
        ShakeHelp::resetInstance();
    }
    // The scene on the main clip, the buttons above it, its first frame run.
    void show(const std::shared_ptr<rt::DisplayObject>& scene) {
        main->addChild(scene);
        main->addChild(btnNext);
        main->addChild(skipBtn);
        app.runPendingScripts();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    void waitMs(double ms) {
        // Waits in whole frames, so it may overshoot: with frames of 40 ms, 100 ms takes three, or
        // 120 ms. The small tolerance stops a rounding error in the clock from costing one more
        // frame.
        const double until = app.now() + ms;
        while (app.now() + 1e-9 < until)
            frames(1);
    }
    static rt::Point centre(const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        // For btnNext, at (1100, 600) and 100 px square, this is (1150, 650).
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void moveTo(const rt::DisplayObject& o) {
        const rt::Point p = centre(o);
        app.pointerMove(p.x, p.y);
    }
    void press(const rt::DisplayObject& o) {
        const rt::Point p = centre(o);
        app.pointerMove(p.x, p.y);
        // Down and up follow each other with no frame between, so code that looks at the pointer
        // once a frame never sees this press held.
        app.pointerDown(p.x, p.y);
        app.pointerUp(p.x, p.y);
    }
    bool playing(const char* sound) const { return MusicController::getInstance().isActive(sound); }
};

}  // namespace sudrovan::tasktest
