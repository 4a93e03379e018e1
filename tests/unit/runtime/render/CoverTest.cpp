// A repaint that lies under an opaque cover (the white-out of a step change) leaves what it
// hides undrawn, draws it ahead on request, and shows the same picture as painting everything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fixtures/Pictures.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Cover.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

constexpr int kW = 160, kH = 120;

std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb,
                                 double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A white square reaching far past the screen, as a white-out is.
std::shared_ptr<Shape> whiteOut() {
    return rectShape(-5000, -5000, 10000, 10000, 0xFFFFFF);
}

// Something to hide: a backdrop, a group of discs and a masked panel.
struct Screen {
    Screen() {
        stage().addChild(rectShape(0, 0, kW, kH, 0x3A7BD5));
        group = std::make_shared<Container>();
        for (int i = 0; i < 5; ++i) {
            auto d = std::make_shared<Shape>();
            d->graphics().lineStyle(2, 0x203040);
            d->graphics().beginFill(0xF4FAFF - 0x101010 * uint32_t(i));
            d->graphics().drawCircle(0, 0, 8 + i);
            d->graphics().endFill();
            d->setPosition(20 + 28 * i, 30 + 9 * i);
            group->addChild(d);
        }
        stage().addChild(group);
        auto panel = rectShape(0, 0, 60, 40, 0xD9453A);
        panel->setPosition(70, 60);
        stage().addChild(panel);
        auto mask = rectShape(80, 70, 30, 20, 0x00FF00);
        stage().addChild(mask);
        panel->setMask(mask);
    }
    Stage& stage() { return app.stage(); }

    Application app{kW, kH, 24};
    std::shared_ptr<Container> group;
};

TEST(Cover, OnlyAPlainOpaqueRectangleOverTheWholeTargetHidesWhatIsBelow) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> add;  // puts the candidate on top
        bool hides;
    };
    const auto onTop = [](std::shared_ptr<DisplayObject> o) {
        return [o](Screen& s) { s.stage().addChild(o); };
    };
    const auto turned = [] {
        auto w = whiteOut();
        w->setRotation(10);
        return w;
    };
    const auto gradient = [](double clearAt) {
        auto s = std::make_shared<Shape>();
        Gradient g;
        g.x2 = kW;
        g.stops = {{0, {0xFFFFFF, 1}}, {1, {0xE0F0FF, clearAt}}};
        s->graphics().beginGradientFill(g);
        s->graphics().drawRect(-10, -10, kW + 20, kH + 20);
        s->graphics().endFill();
        return s;
    };
    const Case cases[] = {
        {"a white-out", onTop(whiteOut()), true},
        {"a backdrop reaching past the edges",
         onTop(rectShape(-10, -10, kW + 20, kH + 20, 0x123456)), true},
        {"an opaque gradient", onTop(gradient(1)), true},
        {"inside a group, under a small piece",
         [](Screen& s) {
             auto g = std::make_shared<Container>();
             g->addChild(whiteOut());
             g->addChild(rectShape(5, 5, 10, 10, 0x00AA00));
             s.stage().addChild(g);
             s.stage().addChild(rectShape(30, 30, 10, 10, 0xAA0000));
         },
         true},
        // Edge pixels could come out partly covered once the raster is placed on whole pixels.
        {"a backdrop that fits exactly", onTop(rectShape(0, 0, kW, kH, 0x123456)), false},
        {"too small", onTop(rectShape(-10, -10, kW, kH + 20, 0x123456)), false},
        {"a translucent fill", onTop(rectShape(-10, -10, kW + 20, kH + 20, 0x123456, 0.9)), false},
        {"a gradient fading out", onTop(gradient(0.5)), false},
        {"turned", onTop(turned()), false},
        {"faded", [](Screen& s) { s.stage().addChild(whiteOut()).setAlpha(0.99); }, false},
        {"in a faded group",
         [](Screen& s) {
             auto g = std::make_shared<Container>();
             g->addChild(whiteOut());
             g->setAlpha(0.5);
             s.stage().addChild(g);
         },
         false},
        {"hidden", [](Screen& s) { s.stage().addChild(whiteOut()).setVisible(false); }, false},
        {"masked",
         [](Screen& s) {
             auto w = whiteOut();
             s.stage().addChild(w);
             auto m = rectShape(0, 0, 20, 20, 0);
             s.stage().addChild(m);
             w->setMask(m);
         },
         false},
        {"an outline back and forth along one side",
         [](Screen& s) {
             auto o = std::make_shared<Shape>();
             auto& g = o->graphics();
             g.beginFill(0xFFFFFF);
             g.moveTo(-5000, -5000);
             g.lineTo(5000, -5000);
             g.lineTo(5000, 5000);
             g.lineTo(5000, -5000);
             g.endFill();
             s.stage().addChild(o);
         },
         false},
        // As loaded art may have it: one path of two outlines, the inner one cut out.
        {"with a hole",
         [](Screen& s) {
             PathItem ring;
             auto rect = [&](double x0, double y0, double x1, double y1) {
                 ring.commands.push_back({PathOp::MoveTo, {{x0, y0}}});
                 ring.commands.push_back({PathOp::LineTo, {{x1, y0}}});
                 ring.commands.push_back({PathOp::LineTo, {{x1, y1}}});
                 ring.commands.push_back({PathOp::LineTo, {{x0, y1}}});
                 ring.commands.push_back({PathOp::Close, {}});
             };
             rect(-10, -10, kW + 10, kH + 10);
             rect(40, 40, 60, 60);
             ring.fill = Paint{{0xFFFFFF, 1}, std::nullopt};
             ring.fillRule = FillRule::EvenOdd;
             s.stage().addChild(std::make_shared<Shape>(
                 std::make_shared<const GraphicsData>(std::vector<PathItem>{ring})));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.add(s);
        const Cover cover = Cover::find(s.stage(), Matrix{}, kW, kH, 64);
        EXPECT_EQ(cover.found(), c.hides);
        if (cover.found()) {
            EXPECT_TRUE(cover.hidesContentOf(s.stage()));
            EXPECT_FALSE(cover.hidesContentOf(*s.group));
            EXPECT_GE(cover.firstShownChild(s.stage()), size_t(4));
        }
    }
}

TEST(Cover, TheSearchStopsAfterItsBudget) {
    Screen s;
    s.stage().addChild(whiteOut());
    for (int i = 0; i < 10; ++i)
        s.stage().addChild(rectShape(i, i, 4, 4, 0x00AA00));
    EXPECT_TRUE(Cover::find(s.stage(), Matrix{}, kW, kH, 12).found());
    EXPECT_FALSE(Cover::find(s.stage(), Matrix{}, kW, kH, 8).found());
}

bool samePicture(cairo_surface_t* a, cairo_surface_t* b) {
    return testing::compare(a, b).pixels == 0;
}

void expectAsFromScratch(Stage& stage, Renderer& r, const char* when) {
    Renderer fresh(stage, kW, kH);
    fresh.render(stage);
    EXPECT_TRUE(samePicture(r.surface(), fresh.surface())) << when;
}

TEST(RendererCover, WhatAWhiteOutHidesIsDrawnAheadAndShowsAsItFades) {
    Screen s;
    Renderer r(s.stage(), kW, kH);
    r.render(s.stage());
    EXPECT_FALSE(r.prepareHidden(s.stage()));  // nothing was hidden

    // A step change: a new screen under a white-out, all in one frame.
    s.stage().removeChildren();
    Screen next;
    for (const auto& child : std::vector(next.stage().childList()))
        s.stage().addChild(child);
    auto cover = whiteOut();
    s.stage().addChild(cover);
    const int64_t before = r.cache().misses();
    r.render(s.stage());
    EXPECT_LE(r.cache().misses(), before + 1);  // the white-out's own raster at most
    expectAsFromScratch(s.stage(), r, "under the white-out");

    EXPECT_TRUE(r.prepareHidden(s.stage()));
    const int64_t ahead = r.cache().misses();
    EXPECT_GT(ahead, before + 1);
    // With them, in the same turn (they were quick) or the next, the picture of all it hides.
    r.prepareHidden(s.stage());
    EXPECT_EQ(r.cache().misses(), ahead);
    EXPECT_FALSE(r.prepareHidden(s.stage()));

    // The fade: everything below shows through, from the rasters drawn ahead.
    cover->setAlpha(0.6);
    r.render(s.stage());
    EXPECT_EQ(r.cache().misses(), ahead);
    expectAsFromScratch(s.stage(), r, "fading");
    next.group->setX(7);  // moved while half hidden
    cover->setAlpha(0.2);
    r.render(s.stage());
    expectAsFromScratch(s.stage(), r, "moved while fading");
    s.stage().removeChild(*cover);
    r.render(s.stage());
    expectAsFromScratch(s.stage(), r, "faded away");
}

TEST(RendererCover, ChangesUnderTheCoverShowWhenItGoes) {
    Screen s;
    auto cover = whiteOut();
    s.stage().addChild(cover);
    Renderer r(s.stage(), kW, kH);
    r.render(s.stage());
    // Small changes below it repaint little and are hidden all the same.
    s.group->setY(12);
    s.group->getChildAt(2)->setVisible(false);
    r.render(s.stage());
    cover->setVisible(false);
    r.render(s.stage());
    expectAsFromScratch(s.stage(), r, "cover hidden");
}

// While the white-out fades, what it hides is one kept picture: a frame where only the fade
// moves paints nothing below it again, a change below is painted into that picture, and what
// lies above the cover is painted over it as usual.
TEST(RendererCover, AFadeShowsOneKeptPictureOfWhatItHides) {
    Screen s;
    auto cover = whiteOut();
    s.stage().addChild(cover);
    auto above = rectShape(0, 0, 20, 20, 0x22AA22);  // say, the pointer's hand item
    above->setPosition(100, 10);
    s.stage().addChild(above);
    Renderer r(s.stage(), kW, kH);
    r.render(s.stage());
    while (r.prepareHidden(s.stage())) {
    }
    const std::vector<std::pair<const char*, std::function<void()>>> frames = {
        {"fading", [&] { cover->setAlpha(0.7); }},
        {"fading further", [&] { cover->setAlpha(0.5); }},
        {"a change below",
         [&] {
             s.group->setY(9);
             cover->setAlpha(0.4);
         }},
        {"a change above",
         [&] {
             above->setX(40);
             cover->setAlpha(0.3);
         }},
        {"gone", [&] { s.stage().removeChild(*cover); }},
    };
    for (const auto& [name, change] : frames) {
        const int64_t lookups = r.cache().hits() + r.cache().misses();
        change();
        r.render(s.stage());
        expectAsFromScratch(s.stage(), r, name);
        // Against the vectors too, since a fresh renderer would take the same way.
        auto vector = Renderer::renderToImage(s.stage(), 1);
        const testing::Difference d = testing::compare(r.surface(), vector.get());
        EXPECT_LE(d.maxLevels, 2) << name << " at " << d.where;
        if (std::string(name) == "fading further") {
            // The cover and the item above it: nothing below is looked up again.
            EXPECT_LE(r.cache().hits() + r.cache().misses(), lookups + 2);
        }
    }
}

// A fade frame, the white-out blended over the picture it hides in one pass, is the same to the
// bit as painting everything from the vectors: over a screen of many colours (whole-pixel
// rectangles, which rasters and vectors paint alike), at every opacity of the fade, under the
// game's white-out (an outline far off the screen) and under one small enough for a raster.
TEST(RendererCover, AFadeFrameIsTheVectorsToTheBit) {
    const auto gameWhiteOut = [] {
        auto s = std::make_shared<Shape>();
        s->graphics().lineStyle(1, 0x000000);
        s->graphics().beginFill(0xFFFFFF);
        s->graphics().drawRect(-5000, -5000, 10000, 10000);
        s->graphics().endFill();
        return s;
    };
    const std::pair<const char*, std::shared_ptr<Shape>> covers[] = {
        {"the game's white-out", gameWhiteOut()},
        {"a white backdrop just past the edges", rectShape(-4, -4, kW + 8, kH + 8, 0xFFFFFF)},
    };
    for (const auto& [name, cover] : covers) {
        SCOPED_TRACE(name);
        Application app{kW, kH, 24};
        Stage& stage = app.stage();
        for (int y = 0; y < kH; y += 10)
            for (int x = 0; x < kW; x += 10)
                stage.addChild(rectShape(x, y, 10, 10, uint32_t(x * 0x1A0B + y * 0x2C0701 + 0x73)));
        stage.addChild(cover);
        auto above = rectShape(0, 0, 20, 20, 0x22AA22);
        above->setPosition(100, 10);
        stage.addChild(above);
        Renderer r(stage, kW, kH);
        r.render(stage);
        while (r.prepareHidden(stage)) {
        }
        for (int frame = 1; frame < 36; ++frame) {
            const double left = 1 - frame / 36.0;
            cover->setAlpha(left * left);
            r.render(stage);
            auto vector = Renderer::renderToImage(stage, 1);
            const testing::Difference d = testing::compare(r.surface(), vector.get());
            EXPECT_EQ(d.pixels, 0) << "alpha " << cover->alpha() << ", up to " << d.maxLevels
                                   << " levels at " << d.where;
        }
    }
}

// What a fading white-out hides is painted on the stage's white, except where an opaque backdrop
// below it is the first thing painted: with nothing below it, with a backdrop over part of the
// screen, or over all of it with changes below during the fade, every frame is the vectors'.
TEST(RendererCover, UnderAFadeTheWhiteShowsWhereNoBackdropBelowCoversIt) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> below;
        std::shared_ptr<Shape> cover = whiteOut();
    };
    const Case cases[] = {
        {"nothing", [](Stage&) {}},
        // Small enough for a raster, it is itself the first opaque picture the walk finds.
        {"nothing, under a white raster", [](Stage&) {},
         rectShape(-4, -4, kW + 8, kH + 8, 0xFFFFFF)},
        {"a backdrop over the left half",
         [](Stage& s) { s.addChild(rectShape(0, 0, kW / 2, kH, 0x3A7BD5)); }},
        {"a backdrop over all",
         [](Stage& s) {
             s.addChild(rectShape(0, 0, kW, kH, 0x3A7BD5));
             s.addChild(rectShape(10, 10, 30, 20, 0xD9453A));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application app{kW, kH, 24};
        Stage& stage = app.stage();
        c.below(stage);
        const std::shared_ptr<Shape>& cover = c.cover;
        stage.addChild(cover);
        Renderer r(stage, kW, kH);
        r.render(stage);
        while (r.prepareHidden(stage)) {
        }
        for (int frame = 1; frame < 8; ++frame) {
            cover->setAlpha(1 - frame / 8.0);
            if (stage.numChildren() > 2)
                stage.getChildAt(1)->setX(10 + 9 * frame);  // a change below, mid-fade
            r.render(stage);
            auto vector = Renderer::renderToImage(stage, 1);
            const testing::Difference d = testing::compare(r.surface(), vector.get());
            EXPECT_EQ(d.pixels, 0)
                << "frame " << frame << ": up to " << d.maxLevels << " levels at " << d.where;
        }
    }
}

}  // namespace
}  // namespace rt
