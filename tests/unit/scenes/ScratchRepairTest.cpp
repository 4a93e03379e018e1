// The scratch repair's rules on a small scene: tool B treats a scratch when moved over it, tool
// A fades a treated zone by 0.005 on each pointer move over it and repairs it once the zone is
// down to 0.1; the tools take turns; three repairs show the next button.
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "scenes/ScratchRepairClip.h"
#include "scenes/SmallSceneClips.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan {
namespace {

// The tools' home positions, which the tests both click and compare with after a tool is put back.
constexpr rt::Point kToolB{80, 100}, kToolA{80, 400};
// Clear of the tools, hints and scratches, so a held tool can be moved here without treating
// anything.
constexpr rt::Point kEmpty{700, 700};

// Counts from 0 and gives x 300, 550 and 800. The fixture's mark, rub and treat count from 1 and
// subtract one before calling this.
rt::Point scratchAt(int i) {
    return {300.0 + 250 * i, 300};
}

std::shared_ptr<rt::Container> box(rt::Point at, double half) {
    auto c = std::make_shared<rt::Container>();
    c->graphics().beginFill(0x808080);
    c->graphics().drawRect(-half, -half, 2 * half, 2 * half);
    c->graphics().endFill();
    c->setPosition(at.x, at.y);
    return c;
}

std::shared_ptr<rt::Timeline> sceneTimeline() {
    // Frame 1 is the bare scratch and frame 2 holds the zone "hit", while frame 3 is empty. The
    // zone can therefore be looked up only once the scratch has been treated.
    auto mark = std::make_shared<rt::Timeline>();
    mark->totalFrames = 3;
    mark->placements.push_back({"", 1, 1, [] { return box({0, 0}, 40); }, {}});
    mark->placements.push_back({"hit", 2, 2, [] { return box({0, 0}, 40); }, {}});
    // The three scratches share this timeline, but each gets its own zone from the factory, so
    // fading one leaves the others alone.
    std::shared_ptr<const rt::Timeline> marks = mark;
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 1;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        t->placements.push_back({"aa" + n,
                                 1,
                                 1,
                                 [marks, i] {
                                     auto m = std::make_shared<ScratchMarkClip>(marks);
                                     m->setPosition(scratchAt(i).x, scratchAt(i).y);
                                     return m;
                                 },
                                 {}});
        t->placements.push_back({"tip" + n,
                                 1,
                                 1,
                                 [i] {
                                     // Hints cover y 395 to 405, below the scratches that end at
                                     // 340, so rubbing never passes over them.
                                     return box({scratchAt(i).x, 400}, 5);
                                 },
                                 {}});
    }
    t->placements.push_back({"toolb", 1, 1, [] { return box(kToolB, 30); }, {}});
    t->placements.push_back({"toola", 1, 1, [] { return box(kToolA, 30); }, {}});
    t->placements.push_back({"tipb", 1, 1, [] { return box({200, 100}, 5); }, {}});
    t->placements.push_back({"tipa", 1, 1, [] { return box({200, 400}, 5); }, {}});
    return t;
}

class ScratchRepair : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> main = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> next = box({1160, 660}, 40);
    std::shared_ptr<rt::Container> skip = box({1170, 90}, 40);
    std::shared_ptr<ScratchRepairClip> scene;
    int nextGames = 0;

    void SetUp() override {
        API::reset();
        // ShakeHelp is a shared instance; resetting it before and after keeps a shake target from
        // leaking between tests.
        ShakeHelp::resetInstance();
        DataVo::petNo = 1;
        API::eventListener().add(GameType::NEXT_GAME, [this](const BusEvent&) { ++nextGames; });
        // The buttons are named and added before the pending scripts run, since the scene is
        // expected to have hidden btnNext by the time a test begins.
        next->setName("btnNext");
        skip->setName("skipBtn");
        app.stage().addChild(main);
        scene = std::make_shared<ScratchRepairClip>(sceneTimeline());
        main->addChild(scene);
        main->addChild(next);
        main->addChild(skip);
        app.runPendingScripts();
    }
    void TearDown() override {
        ShakeHelp::resetInstance();
        API::reset();
    }
    void click(rt::Point p) {
        app.pointerDown(p.x, p.y);
        app.pointerUp(p.x, p.y);
    }
    void moveTo(rt::Point p) { app.pointerMove(p.x, p.y); }
    std::shared_ptr<rt::Clip> mark(int i) const {
        return std::static_pointer_cast<rt::Clip>(scene->getChildByName("aa" + std::to_string(i)));
    }
    bool shown(const char* name) const { return scene->getChildByName(name)->visible(); }
    // Pointer moves to and fro over the rub zone of scratch `i`.
    void rub(int i, int moves) {
        // Alternates 10 left and 10 right of the centre, well inside the zone's half width of 40,
        // so each move stays on it.
        for (int m = 0; m < moves; ++m)
            moveTo({scratchAt(i - 1).x + (m % 2 ? 10 : -10), scratchAt(i - 1).y});
    }
    // The click picks the tool up, and it stays held after the release. Going by way of the empty
    // point makes the arrival at the scratch a separate move.
    void treat(int i) {
        click(kToolB);
        moveTo(kEmpty);
        moveTo(scratchAt(i - 1));
    }
};

TEST_F(ScratchRepair, TheNextButtonWaitsAndOnlyToolBCanBeTaken) {
    EXPECT_FALSE(next->visible());
    EXPECT_TRUE(skip->visible());
    EXPECT_FALSE(shown("tipa"));
    EXPECT_FALSE(shown("tip1"));
    click(kToolA);
    moveTo(scratchAt(0));
    EXPECT_EQ(scene->heldTool(), nullptr);
    EXPECT_EQ(mark(1)->currentFrame(), ScratchMarkClip::UNTREATED);
}

TEST_F(ScratchRepair, ToolBTreatsAScratchByPassingOverItAndGoesHome) {
    click(kToolB);
    EXPECT_EQ(scene->heldTool(), scene->getChildByName("toolb"));
    EXPECT_FALSE(shown("tipb"));
    EXPECT_TRUE(shown("tip1") && shown("tip2") && shown("tip3"));
    moveTo(kEmpty);
    moveTo(scratchAt(1));
    EXPECT_EQ(mark(2)->currentFrame(), ScratchMarkClip::TREATED);
    EXPECT_EQ(scene->heldTool(), nullptr);
    auto toolb = scene->getChildByName("toolb");
    EXPECT_EQ(toolb->x(), kToolB.x);
    EXPECT_EQ(toolb->y(), kToolB.y);
    EXPECT_FALSE(shown("tip1") || shown("tip2") || shown("tip3"));
    EXPECT_TRUE(shown("tipa"));
    click(kToolB);
    EXPECT_EQ(scene->heldTool(), nullptr) << "tool B waits until this scratch is repaired";
}

TEST_F(ScratchRepair, EachMoveOfToolAFadesTheZoneUntilItIsGone) {
    treat(1);
    click(kToolA);
    EXPECT_FALSE(shown("tipa"));
    auto zone = mark(1)->getChildByName("hit");
    ASSERT_TRUE(zone);
    // These are 111 moves in all, which take off 0.555. A zone that began at 1 would stand at
    // 0.445, still above the floor of 0.1, so the scratch must not be repaired yet.
    for (int moves : {1, 10, 100}) {
        const double before = zone->alpha();
        rub(1, moves);
        EXPECT_NEAR(zone->alpha(), before - ScratchRepairClip::FADE_STEP * moves, 1e-9);
    }
    EXPECT_EQ(mark(1)->currentFrame(), ScratchMarkClip::TREATED);
    // Going from 1 to 0.1 in steps of 0.005 takes about 180 moves, but rounding can shift that by
    // one, so the loop watches the alpha instead of counting. Each single rub goes to the same
    // point, so fading depends on move events, not on distance.
    while (zone->alpha() > ScratchRepairClip::FADE_FLOOR)
        rub(1, 1);
    EXPECT_EQ(mark(1)->currentFrame(), ScratchMarkClip::TREATED) << "the faded zone waits a move";
    // The move that reaches the floor only fades; the following one finds the zone faded and
    // repairs it.
    rub(1, 1);
    EXPECT_EQ(mark(1)->currentFrame(), ScratchMarkClip::REPAIRED);
    // The pointer taken earlier keeps the zone object alive, so its alpha can be read even though
    // the clip has left the zone's frame.
    EXPECT_EQ(zone->alpha(), 0);
    EXPECT_EQ(scene->repairsDone(), 1);
    EXPECT_EQ(scene->heldTool(), nullptr);
    EXPECT_TRUE(shown("tipb"));
    EXPECT_FALSE(next->visible());
}

TEST_F(ScratchRepair, ToolAOverAnUntreatedScratchDoesNothing) {
    treat(1);
    click(kToolA);
    // Thirty moves over a scratch that has no zone yet: tool A must neither change it nor be put
    // down.
    rub(2, 30);
    EXPECT_EQ(mark(2)->currentFrame(), ScratchMarkClip::UNTREATED);
    EXPECT_EQ(scene->heldTool(), scene->getChildByName("toola"));
}

TEST_F(ScratchRepair, ThreeRepairsShowTheNextButtonAndRetireTheTools) {
    for (int i = 1; i <= 3; ++i) {
        treat(i);
        click(kToolA);
        // About 181 moves do the repair. The rest arrive with no tool in hand and must change
        // nothing.
        rub(i, 200);
        ASSERT_EQ(mark(i)->currentFrame(), ScratchMarkClip::REPAIRED) << i;
    }
    EXPECT_TRUE(next->visible());
    // After an earlier repair tool B's hint comes back, but after the third both hints stay hidden
    // because no turn is left.
    EXPECT_FALSE(shown("tipa"));
    EXPECT_FALSE(shown("tipb"));
    click(kToolB);
    EXPECT_EQ(scene->heldTool(), nullptr);
    click(next->localToGlobal({0, 0}));
    EXPECT_EQ(nextGames, 1);
}

TEST_F(ScratchRepair, SkipWhileRubbingEndsTheSceneOnce) {
    treat(1);
    click(kToolA);
    rub(1, 5);
    // Hidden by hand, so the check after the skip shows that ending the scene restores the cursor.
    app.stage().setCursorVisible(false);
    click({1170, 90});
    EXPECT_EQ(nextGames, 1);
    EXPECT_EQ(scene->heldTool(), nullptr);
    EXPECT_TRUE(app.stage().cursorVisible());
    EXPECT_EQ(ShakeHelp::getInstance().target(), nullptr);
    click({1170, 90});
    scene->distory();
    EXPECT_EQ(nextGames, 1);
    // The zone is only partly faded here, so pointer moves still reaching the scene after teardown
    // would lower its alpha further.
    const double left = mark(1)->getChildByName("hit")->alpha();
    rub(1, 5);
    EXPECT_EQ(mark(1)->getChildByName("hit")->alpha(), left);
}

}  // namespace
}  // namespace sudrovan
