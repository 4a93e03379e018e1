// Children a clip makes ahead for its next frame have their pictures drawn in spare time, so the
// frame that shows them draws nothing new and looks as it would have anyway.
#include <gtest/gtest.h>

#include <memory>

#include "doubles/GameApplication.h"
#include "fixtures/Pictures.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweens.h"

namespace rt {
namespace {

constexpr int kW = 320, kH = 192;

// Frame 2 brings a close-up: a translucent panel over all, and a dozen turned and scaled looks,
// each drawn anew by its factory (as code-drawn art is), so no raster of them exists before.
std::shared_ptr<const Timeline> closeUpTimeline() {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 2;
    t->placements.push_back({"panel",
                             2,
                             2,
                             [] {
                                 auto p = std::make_shared<Shape>();
                                 p->graphics().beginFill(0x2B2B3A, 0.55);
                                 p->graphics().drawRect(0, 0, 1280, 768);
                                 p->graphics().endFill();
                                 return p;
                             },
                             {}});
    for (int i = 0; i < 12; ++i) {
        Keyframe k;
        k.frame = 1;
        k.x = 100 + 80 * (i % 6);
        k.y = 200 + 250 * (i / 6);
        k.rotation = 15 * i;
        k.scaleX = k.scaleY = 0.8 + 0.1 * i;
        t->placements.push_back({"",
                                 2,
                                 2,
                                 [i] {
                                     auto s = std::make_shared<Shape>();
                                     s->graphics().lineStyle(4, 0x203040);
                                     s->graphics().beginFill(0x3366CC + uint32_t(i) * 0x0A0A00);
                                     s->graphics().drawCircle(0, 0, 30 + 2 * i);
                                     s->graphics().endFill();
                                     return s;
                                 },
                                 {k}});
    }
    return t;
}

struct CloseUpScene {
    sudrovan::GameApplication app;
    std::shared_ptr<Clip> clip = std::make_shared<Clip>(closeUpTimeline());
    Renderer renderer{app.stage(), kW, kH};
    CloseUpScene() {
        auto ground = std::make_shared<Shape>();
        ground->graphics().beginFill(0x88CC66);
        ground->graphics().drawRect(0, 500, 1280, 268);
        ground->graphics().endFill();
        app.stage().addChild(ground);
        clip->setPosition(20, -10);
        app.stage().addChild(clip);
        clip->gotoAndStop(1);
        renderer.render(app.stage());
    }
    // Spare turns until there is nothing left to do; how many it took.
    int spareTurns() {
        int turns = 0;
        while (turns < 100 && renderer.prepareHidden(app.stage()))
            ++turns;
        return turns;
    }
};

TEST(RendererAhead, TheFrameShowingChildrenMadeAheadDrawsNoNewRaster) {
    CloseUpScene s;
    s.clip->prepareFrame(2);
    const int64_t before = s.renderer.cache().misses();
    EXPECT_GE(s.spareTurns(), 1);
    const int64_t drawn = s.renderer.cache().misses() - before;
    EXPECT_EQ(drawn, 13);
    s.clip->gotoAndStop(2);
    s.renderer.render(s.app.stage());
    EXPECT_EQ(s.renderer.cache().misses() - before, drawn);
    // The same picture a renderer that drew it all then makes.
    Renderer fresh(s.app.stage(), kW, kH);
    fresh.render(s.app.stage());
    const testing::Difference d = testing::compare(s.renderer.surface(), fresh.surface());
    EXPECT_EQ(d.pixels, 0) << d.maxLevels << " levels at " << d.where;
}

TEST(RendererAhead, AClipThatLeftTheStageGetsNothingDrawn) {
    CloseUpScene s;
    s.clip->prepareFrame(2);
    s.app.stage().removeChild(*s.clip);
    const int64_t before = s.renderer.cache().misses();
    EXPECT_EQ(s.spareTurns(), 0);
    EXPECT_EQ(s.renderer.cache().misses(), before);
}

TEST(RendererAhead, WhatATweenShowsNextIsDrawnInTheSpareTimeBeforeIt) {
    sudrovan::GameApplication app;
    Stage& stage = app.stage();
    // A button growing in: a few parts, each a raster at every new scale.
    auto button = std::make_shared<Container>();
    for (int i = 0; i < 4; ++i) {
        auto part = std::make_shared<Shape>();
        part->graphics().lineStyle(3, 0x203040);
        part->graphics().beginFill(0xF0A020 + uint32_t(i) * 0x000810);
        part->graphics().drawCircle(20.0 * i - 30, 0, 18 + 4 * i);
        part->graphics().endFill();
        button->addChild(part);
    }
    button->setPosition(640, 384);
    button->setScale(0.2);
    stage.addChild(button);
    auto grow = stage.tweens().to(button, 1.0, {{"scaleX", 2.5}, {"scaleY", 2.5}});
    Renderer r(stage, kW, kH);
    int64_t inFrames = 0, ahead = 0;
    for (int frame = 0; frame < 20; ++frame) {
        app.runFrame(app.frameMilliseconds());
        const int64_t before = r.cache().misses();
        r.render(stage);
        if (frame > 0)  // the first frame shows the tween's start, which no turn came before
            inFrames += r.cache().misses() - before;
        const int64_t spare = r.cache().misses();
        for (int turn = 0; turn < 10 && r.prepareHidden(stage); ++turn) {
        }
        ahead += r.cache().misses() - spare;
    }
    EXPECT_EQ(inFrames, 0);
    EXPECT_GT(ahead, 4 * 10);
    Renderer fresh(stage, kW, kH);
    fresh.render(stage);
    const testing::Difference d = testing::compare(r.surface(), fresh.surface());
    EXPECT_EQ(d.pixels, 0) << d.maxLevels << " levels at " << d.where;
}

}  // namespace
}  // namespace rt
