// The renderer paints what a full vector redraw paints, repaints only what changed, and honours
// masks, opacity down the tree, glows and removals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/Pictures.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

using testing::blue;
using testing::compare;
using testing::Difference;
using testing::green;
using testing::pixel;
using testing::red;

constexpr int kW = 160, kH = 120;

std::shared_ptr<const GraphicsData> disc(uint32_t rgb, double r, double alpha = 1) {
    Graphics g;
    g.beginFill(rgb, alpha);
    g.lineStyle(2, 0x203040);
    g.drawCircle(0, 0, r);
    g.lineStyle(0);
    g.beginFill(0xFFFFFF, 0.8);  // a highlight over the body, as the bubbles have
    g.drawCircle(-r / 3, -r / 3, r / 3);
    g.endFill();
    return g.data();
}

std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A small stage with most of what a screen has: gradient backdrop, shared looks, a group,
// a masked group, a glowing object. `layered`: both groups are cached as bitmaps.
class Scene {
  public:
    explicit Scene(bool layered = false) {
        auto bg = std::make_shared<Shape>();
        Gradient grad;
        grad.x1 = 0, grad.y1 = 0, grad.x2 = 0, grad.y2 = kH;
        grad.stops = {{0, {0x3A7BD5, 1}}, {1, {0xE0F0FF, 1}}};
        bg->graphics().beginGradientFill(grad);
        bg->graphics().drawRect(0, 0, kW, kH);
        bg->graphics().endFill();
        stage().addChild(bg);

        look = disc(0xF4FAFF, 10, 0.9);
        group = std::make_shared<Container>();
        group->setPosition(10, 10);
        stage().addChild(group);
        for (int i = 0; i < 6; ++i) {
            auto b = std::make_shared<Shape>(look);
            b->setPosition(15 + i * 20, 20 + (i % 2) * 15);
            group->addChild(b);
            bubbles.push_back(b);
        }

        masked = std::make_shared<Container>();
        masked->addChild(rectShape(0, 0, 60, 40, 0xD9453A));
        masked->addChild(std::make_shared<Shape>(look)).setPosition(30, 20);
        masked->setPosition(20, 70);
        stage().addChild(masked);
        mask = rectShape(0, 0, 30, 30, 0x00FF00);
        mask->setPosition(30, 75);
        stage().addChild(mask);
        masked->setMask(mask);

        glowing = rectShape(0, 0, 20, 20, 0x1E5AA8);
        glowing->setPosition(120, 80);
        glowing->setGlow(GlowFilter{0xFFFFFF, 1, 6, 2});
        stage().addChild(glowing);
        group->setCacheAsBitmap(layered);
        masked->setCacheAsBitmap(layered);
    }

    Stage& stage() { return app.stage(); }

    Application app{kW, kH, 24};
    std::shared_ptr<const GraphicsData> look;
    std::shared_ptr<Container> group, masked;
    std::shared_ptr<Shape> mask, glowing;
    std::vector<std::shared_ptr<Shape>> bubbles;
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

// Changes on whole device pixels at scale 1, where a raster covers exactly what its vectors do.
std::vector<Change> wholePixelChanges() {
    return {
        {"move", [](Scene& s) { s.bubbles[1]->setPosition(60, 50); }},
        {"move group", [](Scene& s) { s.group->setX(4); }},
        {"alpha", [](Scene& s) { s.bubbles[2]->setAlpha(0.4); }},
        {"group alpha", [](Scene& s) { s.group->setAlpha(0.7); }},
        {"add",
         [](Scene& s) { s.group->addChild(std::make_shared<Shape>(s.look)).setPosition(90, 60); }},
        {"remove", [](Scene& s) { s.group->removeChild(*s.bubbles[0]); }},
        {"hide", [](Scene& s) { s.bubbles[3]->setVisible(false); }},
        {"show", [](Scene& s) { s.bubbles[3]->setVisible(true); }},
        {"reorder",
         [](Scene& s) { s.stage().setChildIndex(*s.group, s.stage().numChildren() - 1); }},
        {"move mask", [](Scene& s) { s.mask->setPosition(45, 80); }},
        {"new mask",
         [](Scene& s) {
             auto m = rectShape(0, 0, 50, 12, 0x00FF00);
             m->setPosition(22, 72);
             s.stage().addChild(m);
             s.masked->setMask(m);
             s.stage().removeChild(*s.mask);
         }},
        {"drop mask", [](Scene& s) { s.masked->setMask(nullptr); }},
        {"redraw",
         [](Scene& s) {
             s.bubbles[4]->graphics().beginFill(0x2D9CDB);
             s.bubbles[4]->graphics().drawRect(-8, -8, 16, 16);
         }},
        {"move under glow", [](Scene& s) { s.bubbles[5]->setPosition(112, 70); }},
        {"move glow", [](Scene& s) { s.glowing->setPosition(100, 60); }},
        {"scale 2", [](Scene& s) { s.bubbles[1]->setScale(2); }},
        {"many scattered",
         [](Scene& s) {
             for (int i = 0; i < 60; ++i) {
                 auto d = rectShape(0, 0, 2, 2, 0x111111 * (i % 15));
                 d->setPosition((i * 37) % kW, (i * 53) % kH);
                 s.stage().addChild(d);
             }
         }},
        {"hide group", [](Scene& s) { s.group->setVisible(false); }},
        {"change in hidden group",
         [](Scene& s) {
             s.bubbles[1]->setPosition(30, 40);
             s.bubbles[2]->setAlpha(0.6);
         }},
        {"show group", [](Scene& s) { s.group->setVisible(true); }},
        {"change in mask", [](Scene& s) { s.mask->setScaleX(1.5); }},
        {"remove group", [](Scene& s) { s.stage().removeChild(*s.group); }},
    };
}

// Changes off the pixel grid: rasters then stand in for vectors only approximately.
std::vector<Change> offGridChanges() {
    return {
        {"fractional move", [](Scene& s) { s.bubbles[1]->setPosition(60.3, 50.7); }},
        {"odd scale", [](Scene& s) { s.bubbles[2]->setScale(1.37); }},
        {"rotate", [](Scene& s) { s.bubbles[3]->setRotation(30); }},
        {"flip", [](Scene& s) { s.bubbles[4]->setScaleX(-1.2); }},
        {"rotate masked", [](Scene& s) { s.masked->setRotation(-12); }},
        {"rotate glow", [](Scene& s) { s.glowing->setRotation(45); }},
        {"remove rotated", [](Scene& s) { s.group->removeChild(*s.bubbles[3]); }},
    };
}

// The back buffer after an incremental frame equals a renderer's first, full frame of the same
// stage (both from rasters), exactly. Where layers are in use, a subtree is painted piece by piece
// on the frames it changes and as one picture after: the two differ by a rounding level at most.
void expectSameAsFromScratch(Stage& stage, Renderer& incremental, const char* step,
                             int levels = 0) {
    Renderer fresh(stage, incremental.width(), incremental.height());
    fresh.render(stage);
    const Difference d = compare(incremental.surface(), fresh.surface());
    if (levels == 0)
        EXPECT_EQ(d.pixels, 0) << "after '" << step << "': " << d.maxLevels << " levels at "
                               << d.where;
    else
        EXPECT_LE(d.maxLevels, levels) << "after '" << step << "' at " << d.where;
}

TEST(RendererIncremental, WholePixelChangesMatchVectorRedraw) {
    for (const bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "layered" : "plain");
        Scene s(layered);
        Renderer r(s.stage(), kW, kH);
        r.render(s.stage());
        for (const auto& c : wholePixelChanges()) {
            c.apply(s);
            r.render(s.stage());
            expectSameAsFromScratch(s.stage(), r, c.name, layered ? 1 : 0);
            // Rasters are composited flattened where vectors go path by path: rounding differs by a
            // level or two, nothing more.
            auto vector = Renderer::renderToImage(s.stage(), 1);
            const Difference d = compare(r.surface(), vector.get());
            EXPECT_LE(d.maxLevels, 2) << "after '" << c.name << "' at " << d.where;
        }
    }
}

TEST(RendererIncremental, OffGridChangesMatchFromScratchAtEveryDeviceScale) {
    for (const double scale : {1.0, 1.5, 0.75})
        for (const bool layered : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (layered ? " layered" : " plain"));
            Scene s(layered);
            Renderer r(s.stage(), int(kW * scale), int(kH * scale));
            r.render(s.stage());
            auto steps = offGridChanges();
            for (const auto& c : wholePixelChanges())
                steps.push_back(c);
            for (const auto& c : steps) {
                c.apply(s);
                r.render(s.stage());
                expectSameAsFromScratch(s.stage(), r, c.name, layered ? 1 : 0);
            }
        }
}

TEST(RendererIncremental, OffGridRastersStayCloseToVectors) {
    // Whole-pixel placement moves a raster by at most half a pixel: edges may differ strongly,
    // but only along the outlines, never inside or away from the shapes.
    Scene s;
    for (const auto& c : offGridChanges())
        c.apply(s);
    Renderer r(s.stage(), kW, kH);
    r.render(s.stage());
    auto vector = Renderer::renderToImage(s.stage(), 1);
    const Difference d = compare(r.surface(), vector.get());
    EXPECT_LT(d.pixels, kW * kH / 10);
}

TEST(RendererLayer, ThingsMovingOverALayerRepaintThroughItsOnePicture) {
    Scene s(true);
    Renderer r(s.stage(), kW, kH);
    auto over = std::make_shared<Shape>(s.look);
    s.stage().addChild(over);
    r.render(s.stage());
    // A new subtree is painted piece by piece, and becomes one picture the next time it is
    // repainted without having changed.
    for (int x : {0, 4}) {
        over->setPosition(x, 30);
        r.render(s.stage());
    }
    const int64_t hits = r.cache().hits(), misses = r.cache().misses();
    for (int x = 20; x < 140; x += 7) {
        over->setPosition(x, 30);  // across the group's bubbles, again and again
        r.render(s.stage());
    }
    // Each frame asks for two rasters, the moving look's and the backdrop's below it: none of
    // the group's pieces is painted again.
    EXPECT_EQ(r.cache().hits() - hits, 2 * (120 / 7 + 1));
    EXPECT_EQ(r.cache().misses(), misses);
    expectSameAsFromScratch(s.stage(), r, "moved over", 1);
}

TEST(RendererLayer, ChangeInsideOrMovingTheLayerRedrawsIt) {
    Scene s(true);
    Renderer r(s.stage(), kW, kH);
    r.render(s.stage());
    const std::vector<Change> changes = {
        {"inside", [](Scene& sc) { sc.bubbles[2]->setY(60); }},
        {"moved", [](Scene& sc) { sc.group->setPosition(14, 3); }},
        {"scaled", [](Scene& sc) { sc.group->setScale(2); }},
        {"faded", [](Scene& sc) { sc.group->setAlpha(0.5); }},
        {"off", [](Scene& sc) { sc.group->setCacheAsBitmap(false); }},
    };
    for (const auto& c : changes) {
        c.apply(s);
        r.render(s.stage());
        auto vector = Renderer::renderToImage(s.stage(), 1);
        const Difference d = compare(r.surface(), vector.get());
        EXPECT_LE(d.maxLevels, 2) << "after '" << c.name << "' at " << d.where;
    }
}

TEST(RendererLayer, ACoveringLayerHidesWhatIsBelowAndOneWithAHoleShowsIt) {
    for (const bool hole : {false, true}) {
        Application app{kW, kH, 24};
        app.stage().addChild(rectShape(0, 0, kW, kH, 0xD9453A));  // red, below the layer
        auto layered = std::make_shared<Container>();
        layered->addChild(rectShape(0, 0, kW, kH, 0x3A7BD5));
        if (hole) {
            // Two panels with a gap between them: the gap is empty in the layer's picture.
            layered->removeChildren();
            layered->addChild(rectShape(0, 0, 70, kH, 0x3A7BD5));
            layered->addChild(rectShape(90, 0, 70, kH, 0x3A7BD5));
        }
        layered->setCacheAsBitmap(true);
        app.stage().addChild(layered);
        auto mover = std::make_shared<Shape>(disc(0xF4FAFF, 10));
        app.stage().addChild(mover);
        Renderer r(app.stage(), kW, kH);
        for (int x = 30; x < 130; x += 10) {  // long enough for the layer to be in use
            mover->setPosition(x, 100);
            r.render(app.stage());
        }
        auto vector = Renderer::renderToImage(app.stage(), 1);
        const Difference d = compare(r.surface(), vector.get());
        EXPECT_LE(d.maxLevels, 2) << (hole ? "with a gap" : "covering") << " at " << d.where;
        EXPECT_EQ(pixel(r.surface(), 80, 10), hole ? 0xD9453Au : 0x3A7BD5u);
    }
}

TEST(RendererTurned, AResamplingMovedByWholePixelsIsTheSameAsAFreshOne) {
    // One scene turns and scales its bubbles and then moves them around by whole pixels; another
    // is built straight at the end state. Each has its own renderer: nothing is shared.
    auto place = [](Scene& s, int step) {
        for (size_t i = 0; i < s.bubbles.size(); ++i) {
            s.bubbles[i]->setRotation(7.0 * double(i + 1));
            s.bubbles[i]->setScale(1.0 + 0.13 * double(i));
            s.bubbles[i]->setPosition(15.3 + double(i) * 20 + step * 3, 20.6 + double(step));
        }
    };
    Scene moved, direct;
    Renderer r(moved.stage(), kW, kH);
    for (int step = 0; step < 5; ++step) {
        place(moved, step);
        r.render(moved.stage());
    }
    place(direct, 4);
    Renderer fresh(direct.stage(), kW, kH);
    fresh.render(direct.stage());
    const Difference d = compare(r.surface(), fresh.surface());
    EXPECT_EQ(d.pixels, 0) << d.maxLevels << " levels at " << d.where;
}

TEST(RendererDamage, UnchangedFrameRepaintsNothing) {
    Scene s;
    Renderer r(s.stage(), kW, kH);
    EXPECT_FALSE(r.render(s.stage()).empty());
    EXPECT_TRUE(r.render(s.stage()).empty());
    // Writing a property's current value is no change.
    s.bubbles[0]->setPosition(s.bubbles[0]->x(), s.bubbles[0]->y());
    s.group->setAlpha(1);
    EXPECT_TRUE(r.render(s.stage()).empty());
    s.bubbles[0]->setX(70);
    EXPECT_FALSE(r.render(s.stage()).empty());
    EXPECT_TRUE(r.render(s.stage()).empty());
    // Without caching every frame is a full redraw.
    r.setCaching(false);
    const auto all = r.render(s.stage());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].width * all[0].height, kW * kH);
}

TEST(RendererDamage, ChangesUnderAHiddenObjectRepaintNothing) {
    Scene s;
    Renderer r(s.stage(), kW, kH);
    s.group->setVisible(false);
    r.render(s.stage());
    s.bubbles[0]->setPosition(80, 60);  // an animation going on inside it
    s.bubbles[1]->setAlpha(0.3);
    EXPECT_TRUE(r.render(s.stage()).empty());
    s.group->setVisible(true);
    EXPECT_FALSE(r.render(s.stage()).empty());
    expectSameAsFromScratch(s.stage(), r, "shown again");
}

TEST(RendererDamage, ChangeRepaintsOnlyAroundIt) {
    Scene s;
    Renderer r(s.stage(), kW, kH);
    r.render(s.stage());
    s.bubbles[0]->setAlpha(0.5);  // stage (25, 30), radius 10 plus its outline
    const auto rects = r.render(s.stage());
    ASSERT_FALSE(rects.empty());
    int area = 0;
    for (const auto& d : rects) {
        area += d.width * d.height;
        EXPECT_LE(d.x, 14);
        EXPECT_LE(d.y, 19);
        EXPECT_GE(d.x + d.width, 36);
        EXPECT_GE(d.y + d.height, 41);
    }
    EXPECT_LT(area, 30 * 30);
}

TEST(RendererDamage, RemovingAChildRepaintsWhereItWas) {
    for (const bool caching : {true, false}) {
        SCOPED_TRACE(caching);
        Application app{kW, kH, 24};
        auto holder = std::make_shared<Container>();
        holder->setPosition(50, 40);
        auto child = rectShape(0, 0, 30, 20, 0x000000);
        child->setPosition(10, 5);
        holder->addChild(child);
        app.stage().addChild(holder);
        Renderer r(app.stage(), kW, kH);
        r.setCaching(caching);
        r.render(app.stage());
        ASSERT_EQ(pixel(r.surface(), 70, 55), 0x000000u);

        holder->removeChild(*child);
        const auto rects = r.render(app.stage());
        bool covered = false;
        for (const auto& d : rects)
            covered |= d.x <= 60 && d.y <= 45 && d.x + d.width >= 90 && d.y + d.height >= 65;
        EXPECT_TRUE(covered);
        for (int y = 45; y < 65; ++y)
            for (int x = 60; x < 90; ++x)
                ASSERT_EQ(pixel(r.surface(), x, y), 0xFFFFFFu) << x << "," << y;
        // A removed ancestor takes its whole subtree's area with it.
        holder->addChild(child);
        r.render(app.stage());
        app.stage().removeChild(*holder);
        r.render(app.stage());
        EXPECT_EQ(pixel(r.surface(), 70, 55), 0xFFFFFFu);
    }
}

TEST(RendererEffects, MaskLimitsWhatIsDrawn) {
    Application app{kW, kH, 24};
    auto content = rectShape(0, 0, 100, 80, 0xFF0000);
    content->setPosition(10, 10);
    auto mask = rectShape(0, 0, 20, 20, 0x00FF00);
    mask->setPosition(40, 30);
    app.stage().addChild(content);
    app.stage().addChild(mask);
    content->setMask(mask);
    Renderer r(app.stage(), kW, kH);
    r.render(app.stage());
    auto vector = Renderer::renderToImage(app.stage(), 1);
    for (cairo_surface_t* img : {r.surface(), vector.get()}) {
        EXPECT_EQ(pixel(img, 50, 40), 0xFF0000u);  // inside the mask: the content
        EXPECT_EQ(pixel(img, 20, 20), 0xFFFFFFu);  // content outside the mask: not drawn
        EXPECT_EQ(pixel(img, 39, 40), 0xFFFFFFu);
        EXPECT_EQ(pixel(img, 60, 40), 0xFFFFFFu);
        for (int y = 0; y < kH; ++y)  // the mask itself never shows
            for (int x = 0; x < kW; ++x)
                ASSERT_NE(pixel(img, x, y), 0x00FF00u);
    }
    // Moving the mask moves the window, repainting both places.
    mask->setPosition(80, 60);
    r.render(app.stage());
    EXPECT_EQ(pixel(r.surface(), 50, 40), 0xFFFFFFu);
    EXPECT_EQ(pixel(r.surface(), 90, 70), 0xFF0000u);
}

TEST(RendererEffects, AlphaMultipliesDownTheTree) {
    Application app{kW, kH, 24};
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    auto shape = rectShape(0, 0, 40, 40, 0x000000);
    inner->addChild(shape);
    outer->addChild(inner);
    app.stage().addChild(outer);
    outer->setAlpha(0.5);
    inner->setAlpha(0.5);
    shape->setAlpha(0.8);
    Renderer r(app.stage(), kW, kH);
    r.render(app.stage());
    auto vector = Renderer::renderToImage(app.stage(), 1);
    // Black at 0.5 × 0.5 × 0.8 = 0.2 over white.
    for (cairo_surface_t* img : {r.surface(), vector.get()}) {
        const uint32_t p = pixel(img, 20, 20);
        EXPECT_NEAR(red(p), 255 * 0.8, 1.5);
        EXPECT_EQ(red(p), green(p));
        EXPECT_EQ(red(p), blue(p));
    }
    outer->setAlpha(0);
    r.render(app.stage());
    EXPECT_EQ(pixel(r.surface(), 20, 20), 0xFFFFFFu);
}

TEST(RendererEffects, OverlappingPathsOfOneObjectFadeAsOnePicture) {
    // A faded look must not show its body through its highlight, raster or vectors alike.
    Application app{kW, kH, 24};
    auto bubble = std::make_shared<Shape>(disc(0x000000, 30));
    bubble->setPosition(60, 60);
    bubble->setAlpha(0.5);
    app.stage().addChild(bubble);
    Renderer r(app.stage(), kW, kH);
    r.render(app.stage());
    auto vector = Renderer::renderToImage(app.stage(), 1);
    EXPECT_LE(compare(r.surface(), vector.get()).maxLevels, 2);
}

TEST(RendererEffects, AFadedFillAndItsOutlineFadeAsOnePicture) {
    // Drawn as vectors (too large for a raster, or without caching): a cover reaching far past
    // the screen, whose outline is never seen, and a square whose thick outline overlaps its fill.
    struct Case {
        double half;      // the square's half side
        double width;     // its outline
        int x, y;         // a pixel to look at
        uint32_t expect;  // black at half strength over white, never darker
    };
    for (const Case& c :
         {Case{5000, 1, 80, 60, 0x7F7F7F}, Case{30, 12, 80 + 30 - 3, 60, 0xBFBFBF}}) {
        for (const bool caching : {true, false}) {
            Application app{kW, kH, 24};
            auto square = std::make_shared<Shape>();
            auto& g = square->graphics();
            g.lineStyle(c.width, 0x808080);
            g.beginFill(0x000000);
            g.moveTo(-c.half, -c.half);
            g.lineTo(c.half, -c.half);
            g.lineTo(c.half, c.half);
            g.lineTo(-c.half, c.half);
            g.lineTo(-c.half, -c.half);
            g.endFill();
            square->setPosition(80, 60);
            square->setAlpha(0.5);
            app.stage().addChild(square);
            Renderer r(app.stage(), kW, kH);
            r.setCaching(caching);
            r.render(app.stage());
            const uint32_t got = pixel(r.surface(), c.x, c.y);
            EXPECT_NEAR(red(got), red(c.expect), 2) << c.half << (caching ? " cached" : "");
        }
    }
}

TEST(RendererEffects, GlowDrawsAHaloOutsideTheShape) {
    Application app{kW, kH, 24};
    auto shape = rectShape(0, 0, 30, 30, 0x000000);
    shape->setPosition(60, 40);
    shape->setGlow(GlowFilter{0xFF0000, 1, 8, 2});
    app.stage().addChild(shape);
    Renderer r(app.stage(), kW, kH);
    r.render(app.stage());
    auto vector = Renderer::renderToImage(app.stage(), 1);
    for (cairo_surface_t* img : {r.surface(), vector.get()}) {
        EXPECT_EQ(pixel(img, 75, 55), 0x000000u);  // the shape itself, on top
        const uint32_t halo = pixel(img, 57, 55);  // just outside its left edge
        EXPECT_GT(red(halo), 200);
        EXPECT_LT(green(halo), 150);
        EXPECT_EQ(pixel(img, 30, 55), 0xFFFFFFu);  // far away: nothing
        EXPECT_EQ(pixel(img, 75, 100), 0xFFFFFFu);
    }
    EXPECT_EQ(compare(r.surface(), vector.get()).maxLevels, 0);
    // The halo goes when the glow does.
    shape->setGlow(std::nullopt);
    r.render(app.stage());
    EXPECT_EQ(pixel(r.surface(), 57, 55), 0xFFFFFFu);
}

TEST(RendererCache, InstancesOfALookShareOneRaster) {
    Application app{kW, kH, 24};
    const auto look = disc(0xF4FAFF, 8);
    for (int i = 0; i < 30; ++i) {
        auto b = std::make_shared<Shape>(look);
        b->setPosition(10 + (i % 10) * 14, 20 + (i / 10) * 30);
        b->setScale(i < 20 ? 1.0 : 1.5);
        app.stage().addChild(b);
    }
    Renderer r(app.stage(), kW, kH);
    r.render(app.stage());
    EXPECT_EQ(r.cache().size(), 2u);  // one per scale
    // Scales that size the raster within the same half pixel share it too.
    app.stage().getChildAt(0)->setScale(1.0 + 0.01);
    r.render(app.stage());
    EXPECT_EQ(r.cache().size(), 2u);
    app.stage().getChildAt(0)->setScale(1.2);
    r.render(app.stage());
    EXPECT_EQ(r.cache().size(), 3u);
}

TEST(RendererImage, RenderToImageIsOnWhiteAtItsScale) {
    Application app{kW, kH, 24};
    auto img = Renderer::renderToImage(app.stage(), 0.5);
    ASSERT_EQ(cairo_image_surface_get_width(img.get()), kW / 2);
    ASSERT_EQ(cairo_image_surface_get_height(img.get()), kH / 2);
    for (int y = 0; y < kH / 2; ++y)
        for (int x = 0; x < kW / 2; ++x)
            ASSERT_EQ(pixel(img.get(), x, y), 0xFFFFFFu);
    // A half-covering shape leaves the rest white at a larger scale too.
    app.stage().addChild(rectShape(0, 0, kW / 2.0, kH, 0x336699));
    auto big = Renderer::renderToImage(app.stage(), 2);
    EXPECT_EQ(pixel(big.get(), 10, 10), 0x336699u);
    EXPECT_EQ(pixel(big.get(), kW * 2 - 1, kH * 2 - 1), 0xFFFFFFu);
}

// An opaque backdrop (a layer over the whole stage) is copied and nothing is painted under it,
// but only while it stays opaque and where it reaches: elsewhere the stage's white still shows.
TEST(RendererBackdrop, WhiteShowsWhereverTheBackdropDoesNotCover) {
    Application app(kW, kH, 24);
    Stage& stage = app.stage();
    auto holder = std::make_shared<Container>();
    holder->addChild(rectShape(-10, -10, kW + 20, kH + 20, 0x3A7BD5));
    holder->setCacheAsBitmap(true);
    stage.addChild(holder);
    auto bubble = std::make_shared<Shape>(disc(0xF4FAFF, 10, 0.9));
    stage.addChild(bubble);
    Renderer r(stage, kW, kH);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"bubble moved", [&] { bubble->setPosition(30, 60); }},
        {"again", [&] { bubble->setPosition(90, 60); }},  // the backdrop is a kept layer now
        {"backdrop faded", [&] { holder->setAlpha(0.5); }},
        {"bubble moved over the faded one", [&] { bubble->setPosition(30, 40); }},
        {"backdrop opaque, moved half off",
         [&] {
             holder->setAlpha(1);
             holder->setX(kW / 2 + 10);
         }},
        {"bubble moved beside it", [&] { bubble->setPosition(20, 90); }},
    };
    for (const auto& [name, apply] : changes) {
        apply();
        r.render(stage);
        expectSameAsFromScratch(stage, r, name);
        if (std::string(name) == "bubble moved over the faded one") {
            EXPECT_GT(blue(pixel(r.surface(), 120, 100)), 0xE0);  // half white, not half black
        }
    }
    EXPECT_EQ(pixel(r.surface(), 5, 5), 0xFFFFFFu);
}

// A drawing opaque inside and soft at its edges is copied where it is opaque and blended at its
// edges, over what lies below it there, as its vectors paint.
TEST(RendererBackdrop, SoftEdgesBlendOverWhatIsBelow) {
    Application app(kW, kH, 24);
    Stage& stage = app.stage();
    stage.addChild(rectShape(0, 0, kW, kH / 2, 0xD9453A));
    auto band = rectShape(10.5, 20.5, 120, 70, 0x3A7BD5);  // half-pixel edges
    stage.addChild(band);
    Renderer r(stage, kW, kH);
    r.render(stage);
    band->setX(1);  // repainted from its raster
    r.render(stage);
    auto vector = Renderer::renderToImage(stage, 1);
    const Difference d = compare(r.surface(), vector.get());
    EXPECT_LE(d.maxLevels, 2) << "at " << d.where;
    // The left edge column is half band, half what lies below: red above the middle, white below.
    EXPECT_GT(red(pixel(r.surface(), 11, 30)), 0x60);
    EXPECT_GT(green(pixel(r.surface(), 11, 80)), 0x60);
}

}  // namespace
}  // namespace rt
