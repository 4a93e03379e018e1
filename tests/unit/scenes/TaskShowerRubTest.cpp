// The rub-areas scene and its host on a small timeline of plain boxes.
#include "fixtures/TaskFixture.h"
#include "scenes/TaskShowerRubScene.h"
#include "scenes/VehicleTaskClip.h"

namespace sudrovan {
namespace {

using tasktest::box;
using tasktest::looks;

// Short areas keep the rubbing brief: three advances lead from frame 1 to frame 4.
constexpr int AREA_FRAMES = 4;
// The tests finish the areas in this order, and the last one brings the scene to its end.
const std::vector<std::string> AREAS{"hita", "hitb", "hitc", "hitd", "hite", "hitf"};

std::shared_ptr<rt::Timeline> rubTimeline() {
    auto t = taskArt::timeline("TaskShowerRubScene", 3);
    t->placements.push_back({"bg", 1, 3, box(0, 0, 1280, 768), {}});
    // The areas start at x 100, 250 and so on up to 850, and they stay for all three frames of the
    // scene.
    for (size_t i = 0; i < AREAS.size(); ++i)
        t->placements.push_back(
            {AREAS[i], 1, 3, looks(AREA_FRAMES, 100 + 150 * double(i), 300, 100), {}});
    // The starting part exists only on frame 1, so it is gone once the scene has moved on to frame
    // 2.
    t->placements.push_back({"a", 1, 1, box(50, 50, 80, 80), {}});
    auto bar = taskArt::timeline("Bar", 1);
    bar->placements.push_back({"mcMask", 1, 1, box(0, 0, 250, 20), {}});
    std::shared_ptr<const rt::Timeline> barShared = bar;
    t->placements.push_back(
        {"loading", 1, 3, [barShared] { return std::make_shared<rt::Clip>(barShared); }, {}});
    t->placements.push_back({"gensui", 1, 3, looks(2, 600, 600, 20), {}});
    return t;
}

class RubAreas : public tasktest::TaskFixture {
  protected:
    // The host holds the scene on every vehicle frame, as the real one does.
    std::shared_ptr<VehicleTaskClip> host;
    int endOKs = 0;
    rt::Subscription endOK;

    void SetUp() override {
        // The base fixture is set up first; the vehicle number must then be in place before show,
        // since it decides which of the eight frames the host goes to.
        TaskFixture::SetUp();
        DataVo::petNo = 3;
        auto t = taskArt::timeline("VehicleTaskClip", 8);
        std::shared_ptr<const rt::Timeline> rub = rubTimeline();
        for (int n = 1; n <= 8; ++n)
            t->placements.push_back(
                {"mc", n, n, [rub] { return std::make_shared<TaskShowerRubScene>(rub); }, {}});
        host = std::make_shared<VehicleTaskClip>(t);
        // Counted on the host and not on the scene, so the tests see the end event as an outside
        // listener would.
        endOK = rt::listen(*host, ChildScene::END_OK, [this] { ++endOKs; });
        show(host);
    }
    // Looked up afresh on each call, so no test holds on to a scene the host may have replaced.
    TaskShowerRubScene& scene() {
        return *std::dynamic_pointer_cast<TaskShowerRubScene>(host->getChildByName("mc"));
    }
    rt::Clip& area(const std::string& name) {
        return *std::dynamic_pointer_cast<rt::Clip>(scene().getChildByName(name));
    }
    rt::Clip& tool() {
        return *std::dynamic_pointer_cast<rt::Clip>(scene().getChildByName("gensui"));
    }
    void start() {
        press(*scene().getChildByName("a"));
        frames(1);
        ASSERT_EQ(scene().currentFrame(), 2);
    }
    // Moves over `name` until the area is finished, checking each move against the draw.
    void rubOut(const std::string& name, rt::Random& same) {
        // The second generator has the same seed as the application's and must stay in step with
        // it: one draw for each move over an unfinished area.
        const rt::Point c = centre(area(name));
        for (int i = 0; i < 200; ++i) {
            // Looked at before drawing, because a draw for an already finished area would put the
            // two generators out of step.
            const auto& left = scene().remainingAreas();
            if (std::find(left.begin(), left.end(), name) == left.end())
                return;
            const int before = area(name).currentFrame();
            const bool even = TaskShowerRubScene::rubLuck(same.nextInt(0, 99));
            app.pointerMove(c.x + i % 5, c.y);
            const int after = area(name).currentFrame();
            // On an area's last frame the number cannot rise any more, so even a lucky draw leaves
            // it at 4. The finish shows instead as the name leaving the remaining areas at the top
            // of the next turn.
            if (!even || before == AREA_FRAMES)
                ASSERT_EQ(after, before) << name << " move " << i;
            else
                ASSERT_EQ(after, before + 1) << name << " move " << i;
        }
        // Reached only after 200 moves without a finish, so an area that is stuck fails here
        // instead of looping for good.
        FAIL() << name << " never finished";
    }
};

TEST_F(RubAreas, HostShowsTheVehicleFrameAndWaitsWithNextHidden) {
    EXPECT_EQ(host->currentFrame(), 3);
    EXPECT_FALSE(btnNext->visible());
    EXPECT_TRUE(skipBtn->visible());
    EXPECT_EQ(scene().currentFrame(), 1) << "waits for the tap";
}

TEST_F(RubAreas, EvenDrawsAdvanceAndOneMoreFinishesEachAreaThenTheSceneEndsASecondLater) {
    start();
    // Seeded after the start, so anything drawn before the rubbing cannot shift the comparison.
    app.random().seed(5);
    rt::Random same(5);
    for (const auto& name : AREAS) {
        rubOut(name, same);
        EXPECT_EQ(area(name).currentFrame(), AREA_FRAMES);
        EXPECT_FALSE(area(name).mouseEnabled());
        if (name != AREAS.back()) {
            EXPECT_FALSE(playing("shower")) << "stopped as the area is finished";
            // This extra move has no matching draw in the second generator, so it also shows that
            // a finished area draws no luck; otherwise the next area's checks would go wrong.
            moveTo(area(name));
            EXPECT_EQ(tool().currentFrame(), 1) << "a finished area leaves the tool idle";
        }
    }
    EXPECT_TRUE(scene().finishing());
    // Stops 60 ms short of the delay, and the later wait of 100 ms goes about 40 ms past it, so
    // both sides of the limit are checked.
    waitMs(TaskShowerRubScene::END_DELAY - 60);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(endOKs, 0);
    waitMs(100);
    frames(1);
    EXPECT_EQ(scene().currentFrame(), 3);
    EXPECT_EQ(endOKs, 1);
    EXPECT_TRUE(btnNext->visible());
    press(*btnNext);
    EXPECT_EQ(nextGames, 1);
}

TEST_F(RubAreas, ToolLooksActiveOverAnAreaAndIdleOverOtherNamedParts) {
    start();
    moveTo(area("hitc"));
    EXPECT_EQ(tool().currentFrame(), 2);
    // Only the background lies here, and it has a name too, so having a name is not enough to make
    // the tool active.
    app.pointerMove(20, 700);
    EXPECT_EQ(tool().currentFrame(), 1);
}

TEST_F(RubAreas, BarFillIsTheSummedFramesShareOf250Pixels) {
    struct Case {
        int sum, max, width;
    };
    // Fractions are dropped: 149 of 150 gives 248.33 and so 248, and 6 of 24 gives 62.5 and so 62.
    for (const Case& c : {Case{6, 150, 10}, Case{75, 150, 125}, Case{149, 150, 248},
                          Case{150, 150, 250}, Case{6, 24, 62}})
        EXPECT_EQ(TaskShowerRubScene::barWidth(c.sum, c.max), c.width) << c.sum << "/" << c.max;
    start();
    auto bar = std::dynamic_pointer_cast<rt::Container>(scene().getChildByName("loading"));
    // Six areas on frame 1 sum to 6, and a width of 10 means 6 of 150. The maximum does not come
    // from these short areas, whose 6 * 4 = 24 frames would give 62.
    EXPECT_NEAR(bar->getChildByName("mcMask")->width(), 10, 1e-9) << "six areas on frame 1";
}

TEST_F(RubAreas, LeavingWhileFinishingNeverPlaysOn) {
    start();
    app.random().seed(9);
    rt::Random same(9);
    for (const auto& name : AREAS)
        rubOut(name, same);
    ASSERT_TRUE(scene().finishing());
    // Skipped after the last area is done but before the delay has run out, so the pending end
    // must be cancelled.
    press(*skipBtn);
    EXPECT_EQ(nextGames, 1);
    EXPECT_FALSE(scene().finishing());
    // Waits well past the one second delay, so an end that was still scheduled would have moved
    // the scene to frame 3.
    waitMs(1500);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(endOKs, 0);
}

TEST_F(RubAreas, OnlyEndOKWithCapitalKShowsNext) {
    rt::Event lower("endOk");
    host->dispatchEvent(lower);
    EXPECT_FALSE(btnNext->visible());
    rt::Event upper(ChildScene::END_OK);
    host->dispatchEvent(upper);
    EXPECT_TRUE(btnNext->visible());
}

}  // namespace
}  // namespace sudrovan
