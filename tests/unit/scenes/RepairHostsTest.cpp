// The hosts of the repair work on small scenes: the siren host answers "endOK" (not "endOk") with
// the next button and tears its child down; the wheel change starts, takes one wheel at a time
// and shows the next button after both.
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "scenes/SirenDragScene.h"
#include "scenes/SirenRepairClip.h"
#include "scenes/WheelChangeClip.h"
#include "scenes/WheelWorkClip.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"

namespace sudrovan {
namespace {

// The square is centred on its position, so a click at that position hits it. With half at 30, a
// box at x 600 covers 570 to 630.
std::shared_ptr<rt::Container> box(const char* name, rt::Point at, double half = 30) {
    auto c = std::make_shared<rt::Container>();
    c->setName(name);
    c->graphics().beginFill(0x808080);
    c->graphics().drawRect(-half, -half, 2 * half, 2 * half);
    c->graphics().endFill();
    c->setPosition(at.x, at.y);
    return c;
}

// Puts a scene on the stage beside the next and skip buttons and counts the NEXT_GAME events it
// causes.
class Host : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> main = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> next = box("btnNext", {1160, 660});
    std::shared_ptr<rt::Container> skip = box("skipBtn", {1170, 90});
    int nextGames = 0;

    void SetUp() override {
        // The event listener is shared between tests. It is cleared before the counter is added
        // and again in TearDown, because the counter's lambda holds this fixture.
        API::reset();
        // The vehicle number has to be set before a scene is shown; the hosts below are expected
        // on frame 2 because of it.
        DataVo::petNo = 2;
        API::eventListener().add(GameType::NEXT_GAME, [this](const BusEvent&) { ++nextGames; });
        app.stage().addChild(main);
    }
    void TearDown() override { API::reset(); }
    void show(const std::shared_ptr<rt::DisplayObject>& scene) {
        // The buttons join the same parent before the pending scripts run, so a scene's script can
        // find and hide btnNext. Being added later, they also lie above the scene.
        main->addChild(scene);
        main->addChild(next);
        main->addChild(skip);
        app.runPendingScripts();
    }
    void click(rt::Point p) {
        app.pointerDown(p.x, p.y);
        app.pointerUp(p.x, p.y);
    }
};

// Two vehicle frames, each with a siren scene of 69 frames holding a tool and its target.
std::shared_ptr<rt::Timeline> sirenHost() {
    // Both vehicle frames share this one constant timeline, while the factory makes a new scene
    // object for each placement.
    auto work = std::make_shared<rt::Timeline>();
    work->totalFrames = SirenDragScene::FRAMES;
    work->placements.push_back({"aa", 1, 1, [] { return box("aa", {100, 100}); }, {}});
    work->placements.push_back({"hit", 1, 1, [] { return box("hit", {600, 300}); }, {}});
    std::shared_ptr<const rt::Timeline> shared = work;
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 2;
    // Each placement names its first and last frame, so giving n twice puts one scene on exactly
    // one vehicle frame.
    for (int n = 1; n <= 2; ++n)
        t->placements.push_back(
            {"mc", n, n, [shared] { return std::make_shared<SirenDragScene>(shared); }, {}});
    return t;
}

TEST_F(Host, SirenHostShowsTheVehicleFrameAndAnswersOnlyEndOK) {
    auto host = std::make_shared<SirenRepairClip>(sirenHost());
    show(host);
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_FALSE(next->visible());
    EXPECT_TRUE(skip->visible());
    // Both end events are sent straight to the host, without playing the child, so only the host's
    // choice of event name is checked.
    host->dispatchEvent(WheelWorkClip::END_OK);
    EXPECT_FALSE(next->visible()) << "\"endOk\" belongs to the wheel change";
    host->dispatchEvent(DragToTargetScene::END_OK);
    EXPECT_TRUE(next->visible());
    click({1160, 660});
    EXPECT_EQ(nextGames, 1);
}

TEST_F(Host, SirenSkipMidDragEndsTheChildsDragFirst) {
    auto host = std::make_shared<SirenRepairClip>(sirenHost());
    show(host);
    auto mc = std::static_pointer_cast<SirenDragScene>(host->getChildByName("mc"));
    app.pointerDown(100, 100);
    // The press lands on the centre of "aa". The move stops at (300, 200), well short of "hit",
    // which covers 570 to 630 by 270 to 330, so the drag is still open when the scene is torn
    // down.
    app.pointerMove(300, 200);
    ASSERT_TRUE(mc->dragging());
    // The cursor is hidden by hand, so the later check shows that teardown brings it back.
    app.stage().setCursorVisible(false);
    host->distory();
    EXPECT_FALSE(mc->dragging());
    EXPECT_EQ(app.stage().dragged(), nullptr);
    EXPECT_TRUE(app.stage().cursorVisible());
    EXPECT_EQ(nextGames, 1);
    // Neither a second teardown nor a click on the skip button may ask for the next game again;
    // the count stays at 1.
    host->distory();
    click({1170, 90});
    EXPECT_EQ(nextGames, 1);
}

// Two vehicle frames with two wheels and a work clip that ends at once when it is played on.
std::shared_ptr<rt::Timeline> wheelScene() {
    // Each wheel has two frames, and the changed look has to be one of them.
    auto wheel = std::make_shared<rt::Timeline>();
    wheel->totalFrames = 2;
    std::shared_ptr<const rt::Timeline> wheels = wheel;
    auto work = std::make_shared<rt::Timeline>();
    // The work clip ends on DONE, so a test can jump to that frame instead of playing the work
    // through.
    work->totalFrames = WheelWorkClip::DONE;
    std::shared_ptr<const rt::Timeline> works = work;
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 2;
    for (int n = 1; n <= 2; ++n) {
        t->placements.push_back({"aaa", n, n, [] { return box("aaa", {100, 400}); }, {}});
        t->placements.push_back({"tip", n, n, [] { return box("tip", {100, 520}, 5); }, {}});
        for (int w = 1; w <= 2; ++w) {
            // Gives x 700 for the first wheel and 1000 for the second, the points the tests click.
            const rt::Point at{400.0 + 300 * w, 500};
            t->placements.push_back({"a" + std::to_string(w),
                                     n,
                                     n,
                                     [wheels, at] {
                                         // The circle is drawn on the clip itself and not on one
                                         // of its frames, so the wheel can be clicked whichever
                                         // frame it shows.
                                         auto c = std::make_shared<rt::Clip>(wheels);
                                         c->graphics().beginFill(0);
                                         c->graphics().drawCircle(0, 0, 50);
                                         c->setPosition(at.x, at.y);
                                         return c;
                                     },
                                     {}});
            t->placements.push_back({"tip" + std::to_string(w),
                                     n,
                                     n,
                                     [at] {
                                         // The hint sits 90 below the wheel's centre and covers y
                                         // 585 to 595, clear of the wheel's edge at 550, so it
                                         // cannot take a click meant for the wheel.
                                         return box("", {at.x, at.y + 90}, 5);
                                     },
                                     {}});
        }
        t->placements.push_back(
            {"mc", n, n, [works] { return std::make_shared<WheelWorkClip>(works); }, {}});
    }
    return t;
}

TEST_F(Host, WheelChangeStartsThenTakesOneWheelAtATime) {
    auto scene = std::make_shared<WheelChangeClip>(wheelScene());
    show(scene);
    auto mc = std::static_pointer_cast<WheelWorkClip>(scene->getChildByName("mc"));
    auto a1 = std::static_pointer_cast<rt::Clip>(scene->getChildByName("a1"));
    auto a2 = std::static_pointer_cast<rt::Clip>(scene->getChildByName("a2"));
    EXPECT_EQ(scene->currentFrame(), 2);
    EXPECT_FALSE(mc->visible());
    EXPECT_FALSE(scene->getChildByName("tip1")->visible());
    // This wheel is clicked before "aaa" has been, so the work clip must not move.
    click({700, 500});
    EXPECT_EQ(mc->currentFrame(), WheelWorkClip::WAIT) << "the wheels wait for the start";
    click({100, 400});
    EXPECT_TRUE(mc->visible());
    EXPECT_FALSE(scene->getChildByName("tip")->visible());
    EXPECT_TRUE(scene->getChildByName("tip2")->visible());
    click({700, 500});
    EXPECT_EQ(mc->currentFrame(), WheelWorkClip::BOLTS_OFF);
    EXPECT_FALSE(scene->getChildByName("tip2")->visible());
    // Jumps into the middle of the work, so a click on the other wheel that restarted it would
    // show as a change of frame.
    mc->gotoAndStop(WheelWorkClip::NEW_TYRE);
    click({1000, 500});  // the other wheel, during the work
    EXPECT_EQ(mc->currentFrame(), WheelWorkClip::NEW_TYRE);
    // The end is handled within this call: with no frame run in between, the work clip is already
    // waiting again and the wheel is marked as changed.
    mc->gotoAndStop(WheelWorkClip::DONE);
    EXPECT_EQ(mc->currentFrame(), WheelWorkClip::WAIT);
    EXPECT_EQ(a1->currentFrame(), WheelChangeClip::CHANGED);
    EXPECT_EQ(scene->wheelsLeft(), 1);
    EXPECT_TRUE(scene->getChildByName("tip2")->visible());
    EXPECT_FALSE(next->visible());
    // The click repeats on the changed wheel while the scene is free to start work, so only the
    // wheel's own state can hold it back.
    click({700, 500});
    EXPECT_EQ(mc->currentFrame(), WheelWorkClip::WAIT) << "a changed wheel is not chosen again";
    click({1000, 500});
    mc->gotoAndStop(WheelWorkClip::DONE);
    EXPECT_EQ(a2->currentFrame(), WheelChangeClip::CHANGED);
    EXPECT_TRUE(next->visible());
}

TEST_F(Host, WheelChangeTeardownEndsTheWorkAndAsksOnce) {
    auto scene = std::make_shared<WheelChangeClip>(wheelScene());
    show(scene);
    click({100, 400});
    // Leaves the first wheel's work under way, so the skip click interrupts it.
    click({700, 500});
    app.stage().setCursorVisible(false);
    click({1170, 90});
    EXPECT_EQ(nextGames, 1);
    EXPECT_TRUE(app.stage().cursorVisible());
    scene->distory();
    EXPECT_EQ(nextGames, 1);
    auto mc = scene->getChildByName("mc");
    // Sent by hand after teardown: a listener left behind would count a wheel as done and bring
    // the number left from 2 to 1.
    mc->dispatchEvent(WheelWorkClip::END_OK);
    EXPECT_EQ(scene->wheelsLeft(), 2) << "the work clip's end is no longer heard";
}

}  // namespace
}  // namespace sudrovan
