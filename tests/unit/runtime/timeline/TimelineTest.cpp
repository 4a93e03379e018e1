/*
 * Checks how a Clip plays a Timeline: which children exist on a frame, in what order they stack,
 * when frame scripts run, and when code overrides tweened values. Entering a frame first puts its
 * children in place and then runs its script. Later tests cover making children ahead of time:
 * prepareFrame announces a frame, makeAhead builds its children, and the next frame entered either
 * uses them or drops them. Timeline frames count from 1, but addFrameScript takes an index from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// A 10-frame timeline: "foam" on frames 3–4, "btn" on 2–6, "mover" tweened from x 0 (frame 1)
// to x 90 (frame 10); labels "start" (1) and "end" (8).
std::shared_ptr<const Timeline> sampleTimeline() {
    auto t = std::make_shared<Timeline>();
    t->symbolName = "Sample";
    t->totalFrames = 10;
    t->labels = {{"start", 1}, {"end", 8}};
    auto make = [] { return std::make_shared<Container>(); };
    // A placement gives the name, first and last frame, factory and keyframes. The order of the
    // pushes is the depth order, lowest first.
    t->placements.push_back({"foam", 3, 4, make, {}});
    t->placements.push_back({"btn", 2, 6, make, {}});
    Keyframe a;
    a.frame = 1;
    // Set on the earlier keyframe, this makes x run evenly towards the next one: 90 over nine
    // steps is 10 a frame.
    a.tween = true;
    Keyframe b;
    b.frame = 10;
    b.x = 90;
    t->placements.push_back({"mover", 1, 10, make, {a, b}});
    return t;
}

class Timelines : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<Clip> clip = std::make_shared<Clip>(sampleTimeline());
    void SetUp() override { app.stage().addChild(clip); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
};

TEST_F(Timelines, ChildOnASpanIsTheSameObjectAcrossItAndCodeChangesStay) {
    clip->gotoAndStop(3);
    // Holding this pointer keeps the first object alive, so the object made later cannot reuse its
    // address and pass for the same one.
    auto foam = clip->getChildByName("foam");
    ASSERT_TRUE(foam);
    foam->setAlpha(0.5);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("foam"), foam);
    EXPECT_DOUBLE_EQ(foam->alpha(), 0.5);
    clip->gotoAndStop(5);
    EXPECT_FALSE(clip->getChildByName("foam"));
    clip->gotoAndStop(3);
    EXPECT_NE(clip->getChildByName("foam"), foam);  // a new span entry makes a new object
}

// overlay is added before foam and btn exist, so entering frame 3 must slip them in beneath it,
// and also beneath mover, which was there earlier.
TEST_F(Timelines, DepthOrderFollowsPlacementsAndCodeChildrenStayOnTop) {
    auto overlay = std::make_shared<Container>();
    overlay->setName("overlay");
    clip->addChild(overlay);
    clip->gotoAndStop(3);
    std::vector<std::string> names;
    for (const auto& c : clip->childList())
        names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"foam", "btn", "mover", "overlay"}));
}

TEST_F(Timelines, FrameScriptRunsOnEveryEntryIncludingGoto) {
    int runs = 0;
    clip->addFrameScript(4, [&] { ++runs; });  // frame 5
    clip->gotoAndStop(5);
    EXPECT_EQ(runs, 1);
    clip->gotoAndStop(5);  // already there: not an entry
    EXPECT_EQ(runs, 1);
    // Starts one frame short, so that ordinary playback, not a goto, makes the second entry.
    clip->gotoAndPlay(4);
    frames(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(clip->currentFrame(), 5);
}

// Index 2 is frame 3, the first with foam, so the script finds it only if children are placed
// before scripts run. Without the stop, five frames would carry the clip past 3.
TEST_F(Timelines, ScriptSeesChildrenOfItsFrameAndMayStop) {
    std::shared_ptr<DisplayObject> seen;
    clip->addFrameScript(2, [&] {
        seen = clip->getChildByName("foam");
        clip->stop();
    });
    clip->play();
    frames(5);
    EXPECT_TRUE(seen);
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(Timelines, PlaybackLoopsAndLabelsResolve) {
    clip->gotoAndStop("end");
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_EQ(clip->currentLabel(), "end");
    clip->play();
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1);  // 9, 10, then around to 1
    // An unknown label leaves the clip where it is. After that, nextFrame goes to 2, the first
    // prevFrame back to 1, and the second has nowhere to go.
    clip->gotoAndStop("no such label");
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->nextFrame();
    clip->prevFrame();
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

// Frame 4 is three of nine steps along, so x is 30. Once code sets x, the timeline leaves it
// alone: frame 2 would otherwise put it at 10.
TEST_F(Timelines, TweenedKeyframesInterpolateUntilCodeTakesOver) {
    clip->gotoAndStop(4);
    auto mover = clip->getChildByName("mover");
    EXPECT_DOUBLE_EQ(mover->x(), 30);
    clip->gotoAndStop(10);
    EXPECT_DOUBLE_EQ(mover->x(), 90);
    mover->setX(5);
    clip->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(mover->x(), 5);
}

// Adding the script does not run it; that waits until the clip is on stage and pending scripts are
// run. The script stops the clip, so the later frames do not enter frame 1 again.
TEST_F(Timelines, FrameOneScriptOfANewClipRunsOnceItIsOnStage) {
    auto fresh = std::make_shared<Clip>(sampleTimeline());
    int runs = 0;
    fresh->addFrameScript(0, [&] {
        ++runs;
        fresh->stop();
    });
    EXPECT_EQ(runs, 0);
    app.stage().addChild(fresh);
    app.runPendingScripts();
    EXPECT_EQ(runs, 1);
    frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fresh->currentFrame(), 1);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// "a" on frames 2–3 and "b" on frame 3, each factory counting the objects it made.
struct Counted {
    int made = 0;
    std::shared_ptr<const Timeline> timeline;
    // The factories capture this to count, so a Counted must not be copied or moved, and must
    // outlive any further frame entry by a clip that uses its timeline.
    Counted() {
        auto t = std::make_shared<Timeline>();
        t->totalFrames = 4;
        auto make = [this] {
            ++made;
            return std::make_shared<Container>();
        };
        Keyframe k;
        k.x = 40;
        t->placements.push_back({"a", 2, 3, make, {k}});
        t->placements.push_back({"b", 3, 3, make, {}});
        timeline = t;
    }
};

// prepareFrame only puts the clip on the stage's coming-soon list; makeAhead does the building.
// Entering frame 3 then hands over the same two objects, so the count stays at 2 and the slots are
// emptied.
TEST_F(Timelines, ChildrenMadeAheadAreTheOnesTheFrameShows) {
    Counted c;
    auto ahead = std::make_shared<Clip>(c.timeline);
    app.stage().addChild(ahead);
    ahead->prepareFrame(3);
    EXPECT_EQ(c.made, 0);  // not until there is time to spare
    EXPECT_EQ(app.stage().takeComingSoon().size(), 1u);
    ASSERT_TRUE(ahead->makeAhead());
    EXPECT_EQ(c.made, 2);
    // Slots follow the order of the placements, so 0 is a and 1 is b.
    const auto a = ahead->madeAhead()[0], b = ahead->madeAhead()[1];
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->parent());
    EXPECT_EQ(a->name(), "a");
    EXPECT_DOUBLE_EQ(a->x(), 40);  // placed as the frame will place it
    ahead->gotoAndStop(3);
    EXPECT_EQ(c.made, 2);
    EXPECT_EQ(ahead->getChildByName("a"), a);
    EXPECT_EQ(ahead->getChildByName("b"), b);
    EXPECT_FALSE(ahead->madeAhead()[0] || ahead->madeAhead()[1]);
    EXPECT_FALSE(ahead->makeAhead());
}

// The count runs 2 made ahead, 3 when frame 2 makes its own a, still 3 on the empty frame 4, then
// 5 when frame 3 makes a and b afresh.
TEST_F(Timelines, ChildrenMadeAheadServeOnlyTheNextFrameEntered) {
    Counted c;
    auto ahead = std::make_shared<Clip>(c.timeline);
    app.stage().addChild(ahead);
    ahead->prepareFrame(3);
    ahead->makeAhead();
    const auto a = ahead->madeAhead()[0];
    // Another frame first: what was made is dropped, and its own children are made then.
    ahead->gotoAndStop(2);
    EXPECT_EQ(c.made, 3);
    EXPECT_NE(ahead->getChildByName("a"), a);
    ahead->gotoAndStop(4);
    ahead->gotoAndStop(3);
    EXPECT_EQ(c.made, 5);
    // Asking for the frame it is on, or with nothing to make, makes nothing.
    ahead->prepareFrame(3);
    EXPECT_FALSE(ahead->makeAhead());
    EXPECT_EQ(c.made, 5);
}

}  // namespace
}  // namespace rt
