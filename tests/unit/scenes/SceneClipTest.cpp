// The scene base: the main clip's buttons end a scene once, a scene taken off the stage without
// its end is released and asks for nothing, and what the scene runs (its delayed action, its
// tweens) stops with the release; the system pointer comes back either way.
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "fixtures/Boxes.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "scenes/SceneClip.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

namespace sudrovan {
namespace {

// Runs a probe scene on a stage beside a next and a skip button and checks how it begins and how
// it ends. The fixture listens for NEXT_GAME, puts the buttons and then the scene on the main
// clip, and runs the pending frame script, in which the scene begins and starts a delayed action
// and a tween. A click, distory or removal from the stage then ends it, and the counters in the
// probe and the fixture tell how often each effect happened.
std::shared_ptr<rt::Container> box(const char* name, rt::Point at) {
    return rt::testing::box(name, at.x, at.y, 60, 60);
}

// A scene that, once begun, waits 100 ms for an action and moves its "car" for a second.
class ProbeScene : public SceneClip {
  public:
    explicit ProbeScene(std::shared_ptr<const rt::Timeline> t) : SceneClip(std::move(t)) {
        addFrameScript(0, [this] {
            ++entries;
            // If begin refuses, neither the delayed action nor the tween is started.
            if (!begin())
                return;
            after(100, [this] { ++fired; });
            tween(getChildByName("car"), 1.0, {{"x", 100}}, {.ease = rt::Ease::Linear});
        });
    }
    using SceneClip::showNext;
    void release() override { ++releases; }
    int entries = 0, fired = 0, releases = 0;
};

std::shared_ptr<const rt::Timeline> probeTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 1;
    t->placements.push_back({"car", 1, 1, [] { return box("car", {0, 0}); }, {}});
    return t;
}

class Scene : public ::testing::Test {
  protected:
    GameApplication app;
    std::shared_ptr<rt::Container> main = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> next = box("btnNext", {1160, 660});
    std::shared_ptr<rt::Container> skip = box("skipBtn", {1170, 90});
    std::shared_ptr<ProbeScene> scene = std::make_shared<ProbeScene>(probeTimeline());
    int nextGames = 0;

    void SetUp() override {
        API::reset();
        API::eventListener().add(GameType::NEXT_GAME, [this](const BusEvent&) { ++nextGames; });
        app.stage().addChild(main);
        main->addChild(next);
        main->addChild(skip);
        // Hidden before the scene is added, so a cursor requested afterwards can only come from
        // the scene's start.
        app.stage().setCursorVisible(false);
        main->addChild(scene);
        app.runPendingScripts();
    }
    // The listener added in SetUp captures this fixture, so API is reset before the fixture goes
    // away.
    void TearDown() override { API::reset(); }
    void click(const rt::DisplayObject& button) {
        app.pointerDown(button.x() + 30, button.y() + 30);
        app.pointerUp(button.x() + 30, button.y() + 30);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    double carX() const { return scene->getChildByName("car")->x(); }

    // Ends the scene three times over, by two clicks and a distory, and expects the effects of
    // one. No frame runs before the first click, so the car must still be at 0 afterwards.
    void endTwiceWith(const rt::DisplayObject& button) {
        app.stage().setCursorVisible(false);
        click(button);
        click(button);
        scene->distory();
        EXPECT_EQ(nextGames, 1);
        EXPECT_EQ(scene->releases, 1);
        EXPECT_FALSE(scene->live());
        EXPECT_TRUE(app.stage().cursorRequested());
        // 30 frames are 1.25 s at 12 per half second, longer than both the 100 ms action and the 1
        // s tween, so either would show if it still ran.
        frames(30);
        EXPECT_EQ(scene->fired, 0);
        EXPECT_DOUBLE_EQ(carX(), 0);
    }
};

TEST_F(Scene, BeginsOnceWithTheNextButtonHiddenAndThePointerShown) {
    EXPECT_TRUE(scene->live());
    EXPECT_FALSE(next->visible());
    EXPECT_TRUE(skip->visible());
    EXPECT_TRUE(app.stage().cursorRequested());
    scene->gotoAndStop(1);
    scene->showNext();
    EXPECT_TRUE(next->visible());
    frames(12);  // half a second
    EXPECT_EQ(scene->fired, 1);
    // The linear tween goes from 0 to 100 in one second, so half a second gives 50.
    EXPECT_NEAR(carX(), 50, 1e-9);
}

TEST_F(Scene, SkipEndsTheSceneOnceAndStopsWhatItRuns) {
    endTwiceWith(*skip);
}

TEST_F(Scene, NextEndsTheSceneOnceAndStopsWhatItRuns) {
    // The next button starts hidden and has to be shown before it can be clicked.
    scene->showNext();
    endTwiceWith(*next);
}

TEST_F(Scene, TakenOffTheStageWithoutItsEndItIsReleasedAndAsksForNothing) {
    frames(2);
    // Two frames have already moved the car, so the check is that it stays at this x, not that it
    // is at 0.
    const double x = carX();
    app.stage().setCursorVisible(false);
    main->removeChild(*scene);
    EXPECT_EQ(scene->releases, 1);
    EXPECT_TRUE(app.stage().cursorRequested());
    frames(30);
    EXPECT_EQ(scene->fired, 0);
    EXPECT_DOUBLE_EQ(carX(), x);
    click(*skip);
    scene->distory();
    EXPECT_EQ(nextGames, 0);
    EXPECT_EQ(scene->releases, 1);
}

}  // namespace
}  // namespace sudrovan
