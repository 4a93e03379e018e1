// The big repair's phases on a timeline of plain boxes laid out as the real scene is.
#include "fixtures/TaskFixture.h"
#include "scenes/ToolSequenceClip.h"

namespace sudrovan {
namespace {

using tasktest::box;
using tasktest::looks;

// Drives the scene through its phases on a stand-alone timeline: two taps, a rub, a drag, a move
// over two targets and the last frame. Each placement gives a name, its first and last frame and
// what to build, so a jump with gotoAndStop puts the parts of that phase on the scene. The tests
// then move or press the pointer, let time or frames pass, and read the result from the current
// frame, the visibility of the parts and the sounds playing. The fixture chooses vehicle 5 before
// it shows the scene, which is why the vehicle clips are expected on their frame 5.
std::shared_ptr<rt::Timeline> sequenceTimeline() {
    auto t = taskArt::timeline("ToolSequenceClip", ToolSequenceClip::LAST_FRAME);
    t->labels = {{"a1", 11}, {"a2", 40}, {"a3", 74}, {"a4", 103}};
    auto& p = t->placements;
    p.push_back({"mc0", 1, 134, looks(8, 600, 600), {}});
    p.push_back({"mc1", 135, 139, looks(8, 600, 600), {}});
    for (int f : {8, 10, 73, 105})
        p.push_back({"aa", f, f, box(100, 100, 80, 80), {}});
    p.push_back({"a1", 1, 10, looks(2, 300, 100), {}});
    p.push_back({"a2", 1, 10, looks(2, 500, 100), {}});
    p.push_back({"tip1", 9, 9, box(300, 160, 20, 20), {}});
    p.push_back({"tip2", 9, 9, box(500, 160, 20, 20), {}});
    p.push_back({"gensui", 9, 9, looks(1, 0, 0, 10), {}});
    for (auto [from, to] : {std::pair{11, 40}, std::pair{74, 103}}) {
        p.push_back({"g", from, to, box(400, 400, 200, 100), {}});
        p.push_back({"loading", from, to + 1, looks(100, 400, 300), {}});
        p.push_back({"gensui", from, to, looks(2, 0, 0, 10), {}});
    }
    p.push_back({"hit", 42, 72, box(700, 500, 100, 100), {}});
    p.push_back({"hit_shadow", 42, 42, box(690, 490, 10, 10), {}});
    p.push_back({"ac_shadow", 42, 42, box(100, 500, 10, 10), {}});
    p.push_back({"ac", 42, 42, box(100, 500, 80, 80), {}});
    p.push_back({"tip", 42, 42, box(100, 600, 20, 20), {}});
    p.push_back({"tip2", 42, 42, box(700, 450, 20, 20), {}});
    p.push_back({"aa", 120, 134, box(200, 300, 80, 80), {}});
    p.push_back({"hit", 121, 134, box(900, 300, 80, 80), {}});
    for (auto [from, to] : {std::pair{106, 126}, std::pair{127, 133}, std::pair{134, 139}})
        p.push_back({"gensui", from, to, looks(1, 0, 0, 10), {}});
    return t;
}

class ToolSequence : public tasktest::TaskFixture {
  protected:
    std::shared_ptr<ToolSequenceClip> scene =
        std::make_shared<ToolSequenceClip>(sequenceTimeline());

    void SetUp() override {
        TaskFixture::SetUp();
        // Set before the scene is shown, since the scene picks the frame of mc0 from it on entry.
        DataVo::petNo = 5;
        show(scene);
    }
    // The reference is good only while the scene or the caller holds the part; a test that runs on
    // past the part's last frame keeps the shared pointer instead.
    rt::DisplayObject& part(const char* name) {
        auto o = scene->getChildByName(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    // Only for parts that are clips, such as those made by looks; a plain box has no current
    // frame.
    int frameOf(const char* name) {
        return std::dynamic_pointer_cast<rt::Clip>(scene->getChildByName(name))->currentFrame();
    }
};

TEST_F(ToolSequence, StartsOnTheVehicleFrameWithNextHiddenAndPlaysAfterHalfASecond) {
    EXPECT_EQ(frameOf("mc0"), 5);
    EXPECT_FALSE(btnNext->visible());
    EXPECT_TRUE(skipBtn->visible());
    waitMs(450);
    EXPECT_EQ(scene->currentFrame(), 1);
    // 550 ms in all, just past the half second; the extra frame lets the started clip advance.
    waitMs(100);
    frames(1);
    EXPECT_GT(scene->currentFrame(), 1);
}

// The share is (frame - start) / (end - start), cut down to whole pixels of 100. Frame 25 of
// 11..40 is 14 / 29, or 48.3, giving 48; frame 39 is 28 / 29, or 96.6, and gives 96, not 97.
TEST_F(ToolSequence, BarWidthIsTheShareOfTheRubDoneInWholePixels) {
    struct Case {
        int frame, start, end, width;
    };
    for (const Case& c : {Case{11, 11, 40, 0}, Case{25, 11, 40, 48}, Case{39, 11, 40, 96},
                          Case{40, 11, 40, 100}, Case{88, 74, 103, 48}, Case{103, 74, 103, 100}})
        EXPECT_EQ(ToolSequenceClip::barWidth(c.frame, c.start, c.end), c.width)
            << c.frame << " of " << c.start << ".." << c.end;
}

TEST_F(ToolSequence, RubAdvancesAtMostOneFramePerLuckyMoveOverTheZoneOnly) {
    scene->gotoAndStop(11);
    // The x changes with each step so that every event is a real move, yet stays far from the zone
    // at 400, 400.
    for (int i = 0; i < 300; ++i)
        app.pointerMove(50 + i % 7, 700);
    EXPECT_EQ(scene->currentFrame(), 11) << "moves away from the zone never rub";

    // A second generator with the same seed foretells each draw. This holds only while the scene
    // draws exactly one number from 0 to 99 per move over the zone and nothing else draws in
    // between, so an added draw in the scene breaks the test.
    app.random().seed(77);
    rt::Random same(77);
    int expected = 11, lucky = 0;
    // The limit of 2000 moves only keeps the loop finite; it normally ends when the rub reaches
    // frame 40.
    for (int i = 0; i < 2000 && expected < 40; ++i) {
        const bool advances = ToolSequenceClip::rubLuck(same.nextInt(0, 99));
        app.pointerMove(450 + i % 50, 420 + i % 30);
        expected += advances ? 1 : 0;
        lucky += advances ? 1 : 0;
        ASSERT_EQ(scene->currentFrame(), expected) << "move " << i;
        // The width is a floating-point value, so it is rounded before it is compared with the
        // whole pixels of barWidth.
        EXPECT_EQ(static_cast<int>(std::lround(part("loading").width())),
                  ToolSequenceClip::barWidth(expected, 11, 40));
    }
    // From frame 11 to frame 40 takes 29 steps of one frame each.
    EXPECT_EQ(lucky, 29);
    EXPECT_EQ(frameOf("loading"), ToolSequenceClip::BAR_DONE_FRAME);
    for (int i = 0; i < 50; ++i)
        app.pointerMove(450 + i, 420);
    EXPECT_EQ(scene->currentFrame(), 40) << "the rub is over";
    waitMs(ToolSequenceClip::RUB_END_DELAY + 50);
    EXPECT_EQ(scene->currentFrame(), 42) << "plays on to the drag";
}

TEST_F(ToolSequence, TwoTargetTapPutsTheToolDownFor300msAndGoesOnHalfASecondAfterTheSecond) {
    // On frame 9 both targets, both tips and the tool are present.
    scene->gotoAndStop(9);
    auto& tool = part("gensui");
    press(part("a1"));
    EXPECT_EQ(frameOf("a1"), 2);
    EXPECT_FALSE(part("tip1").visible());
    EXPECT_FALSE(tool.visible());
    waitMs(250);
    press(part("a2"));
    EXPECT_EQ(frameOf("a2"), 1) << "a press while the tool is down is ignored";
    // 310 ms after the first press, so the 300 ms are over and the tool takes presses again.
    waitMs(60);
    EXPECT_TRUE(tool.visible());
    press(part("a2"));
    EXPECT_EQ(frameOf("a2"), 2);
    EXPECT_FALSE(part("tip2").visible());
    // Still short of the half second after the second press; the next 100 ms pass it.
    waitMs(450);
    EXPECT_EQ(scene->currentFrame(), 9);
    waitMs(100);
    frames(1);
    EXPECT_EQ(scene->currentFrame(), 10) << "on to the next tap, where it waits";
}

// The list holds the targets still to be passed, two at the start. Only a move over the one that
// is due shortens it, so hit first leaves 2, aa gives 1, aa again leaves 1, and hit then empties
// it.
TEST_F(ToolSequence, MoveOverCountsOnlyFromTheFirstTargetToTheSecond) {
    scene->gotoAndStop(121);
    moveTo(part("hit"));
    EXPECT_EQ(scene->moveOverList().size(), 2u) << "the second target first does nothing";
    moveTo(part("aa"));
    EXPECT_EQ(scene->moveOverList().size(), 1u);
    moveTo(part("aa"));
    EXPECT_EQ(scene->moveOverList().size(), 1u);
    moveTo(part("hit"));
    EXPECT_TRUE(scene->moveOverList().empty());
    // The finish takes two steps: after one frame the sound plays and the tool is hidden, after
    // another the scene has left frame 121.
    auto tool = scene->getChildByName("gensui");
    frames(1);
    EXPECT_TRUE(playing("popt"));
    EXPECT_FALSE(tool->visible());
    frames(1);
    EXPECT_GT(scene->currentFrame(), 121);
}

TEST_F(ToolSequence, ToolDroppedAwayGoesBackAndOneCarriedOverTheTargetIsTakenAtOnce) {
    scene->gotoAndStop(42);
    // Held here: the frames after the drop take them off the scene.
    auto acHeld = scene->getChildByName("ac");
    auto shadowHeld = scene->getChildByName("hit_shadow");
    ASSERT_TRUE(acHeld && shadowHeld);
    auto& ac = *acHeld;
    auto& hitShadow = *shadowHeld;
    // The resting place of the tool, to which a failed drop must return it.
    const double x = ac.x(), y = ac.y();
    EXPECT_TRUE(part("tip").visible());
    EXPECT_FALSE(part("tip2").visible());
    app.pointerMove(120, 520);
    app.pointerDown(120, 520);
    EXPECT_FALSE(part("ac_shadow").visible());
    EXPECT_TRUE(part("tip2").visible());
    // Well away from hit at 700, 500. The three frames let the carried tool follow before the
    // release, which must undo its position and its rotation.
    app.pointerMove(400, 300);
    frames(3);
    app.pointerUp(400, 300);
    EXPECT_DOUBLE_EQ(ac.x(), x);
    EXPECT_DOUBLE_EQ(ac.y(), y);
    EXPECT_DOUBLE_EQ(ac.rotation(), 0);
    EXPECT_TRUE(ac.visible());
    EXPECT_TRUE(part("ac_shadow").visible());
    EXPECT_EQ(scene->currentFrame(), 42);

    app.pointerMove(120, 520);
    app.pointerDown(120, 520);
    // Inside hit. The button stays down, so the frame that follows has to take the tool by itself.
    app.pointerMove(750, 550);
    frames(1);
    EXPECT_FALSE(ac.visible()) << "taken while still held: no release needed";
    EXPECT_GE(scene->currentFrame(), 43);
    EXPECT_DOUBLE_EQ(hitShadow.alpha(), 0);
    EXPECT_TRUE(playing("Yeti"));
    app.pointerUp(750, 550);
}

TEST_F(ToolSequence, TheCanTappedAndThenTheFillerTappedPours) {
    scene->gotoAndStop(42);
    auto acHeld = scene->getChildByName("ac");
    ASSERT_TRUE(acHeld);
    // A frame runs between press and release, so what the scene does frame by frame also happens
    // while the button is down.
    const auto tap = [this](double x, double y) {
        app.pointerMove(x, y);
        app.pointerDown(x, y);
        frames(1);
        app.pointerUp(x, y);
    };
    tap(700, 500);
    EXPECT_EQ(scene->currentFrame(), 42) << "the filler before the can does nothing";
    tap(100, 500);
    EXPECT_FALSE(part("tip").visible()) << "carried: the way is not shown";
    tap(300, 600);
    EXPECT_TRUE(acHeld->visible());
    EXPECT_DOUBLE_EQ(acHeld->x(), 100) << "a tap away from the filler puts it back";
    // After the failed attempt the can must be free to be picked up again.
    tap(100, 500);
    tap(700, 500);
    frames(1);
    EXPECT_FALSE(acHeld->visible());
    EXPECT_GE(scene->currentFrame(), 43);
    EXPECT_TRUE(playing("Yeti"));
}

TEST_F(ToolSequence, SkipEndsAnyPhaseOnceAndSilencesThePouring) {
    scene->gotoAndStop(43);
    EXPECT_TRUE(playing("Yeti"));
    press(*skipBtn);
    EXPECT_EQ(nextGames, 1);
    EXPECT_FALSE(playing("Yeti"));
    scene->distory();
    press(*skipBtn);
    EXPECT_EQ(nextGames, 1);
    // Long enough for the timeline to move on from frame 43 if anything still played it.
    frames(40);
    EXPECT_EQ(scene->currentFrame(), 43) << "stopped where it was";
}

TEST_F(ToolSequence, LastFrameShowsNext) {
    // mc1 is already on the scene here, but the next button waits for the last frame.
    scene->gotoAndStop(135);
    EXPECT_FALSE(btnNext->visible());
    scene->gotoAndStop(ToolSequenceClip::LAST_FRAME);
    EXPECT_TRUE(btnNext->visible());
    EXPECT_EQ(frameOf("mc1"), 5);
    press(*btnNext);
    EXPECT_EQ(nextGames, 1);
}

}  // namespace
}  // namespace sudrovan
