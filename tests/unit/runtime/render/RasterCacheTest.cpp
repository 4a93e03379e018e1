// The raster cache keeps within its byte budget by dropping the rasters used longest ago, and
// counts what it found and what it had to draw.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/RasterCache.h"

namespace rt {
namespace {

// A 100 × 100 square: with the raster's margin, 102 × 102 pixels of 4 bytes.
std::shared_ptr<Shape> square(double side = 100) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x3366CC);
    s->graphics().drawRect(0, 0, side, side);
    s->graphics().endFill();
    return s;
}
constexpr size_t kRaster = 102 * 102 * 4;
constexpr size_t kDefault = RasterCache::kDefaultBudget;

TEST(RasterCache, DropsTheLeastRecentlyUsedRastersToStayWithinItsBudget) {
    RasterCache cache(4 * kRaster);
    std::vector<std::shared_ptr<Shape>> looks;
    for (int i = 0; i < 5; ++i)
        looks.push_back(square());
    for (int i = 0; i < 4; ++i) {
        cache.nextFrame();
        ASSERT_NE(cache.get(*looks[i], 1, 1), nullptr);
    }
    ASSERT_EQ(cache.bytes(), 4 * kRaster);
    cache.nextFrame();
    cache.get(*looks[0], 1, 1);  // the oldest is used again
    cache.nextFrame();
    cache.get(*looks[4], 1, 1);  // one more than fits
    EXPECT_LE(cache.bytes(), 4 * kRaster);
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_EQ(cache.misses(), 5);

    cache.nextFrame();
    cache.get(*looks[0], 1, 1);  // kept: used lately
    cache.get(*looks[4], 1, 1);
    EXPECT_EQ(cache.hits(), 3);
    cache.get(*looks[1], 1, 1);  // gone: used longest ago
    EXPECT_EQ(cache.misses(), 6);
}

TEST(RasterCache, MemoryKeptForLaterPicturesCountsInTheBudget) {
    // Large enough for their memory to be kept when they go: 302 × 302 pixels.
    constexpr size_t kLarge = 302 * 302 * 4;
    RasterCache cache(4 * kLarge);
    std::vector<std::shared_ptr<Shape>> looks;
    for (int i = 0; i < 12; ++i) {
        looks.push_back(square(300));
        cache.nextFrame();
        EXPECT_LE(cache.bytes() + cache.pictures().keptBytes(), 4 * kLarge) << i;
        ASSERT_NE(cache.get(*looks.back(), 1, 1), nullptr);
    }
    EXPECT_GT(cache.pictures().reused(), 0);  // what the dropped ones held served new ones
}

TEST(RasterCache, EverythingOneFrameUsesStaysEvenAboveTheBudget) {
    RasterCache cache(2 * kRaster);
    std::vector<std::shared_ptr<Shape>> looks;
    for (int i = 0; i < 4; ++i)
        looks.push_back(square());
    cache.nextFrame();
    for (const auto& look : looks)
        ASSERT_NE(cache.get(*look, 1, 1), nullptr);
    // The frame is still drawing with all of them.
    for (const auto& look : looks)
        cache.get(*look, 1, 1);
    EXPECT_EQ(cache.hits(), 4);
}

std::shared_ptr<TextField> label(const std::string& text) {
    auto t = std::make_shared<TextField>();
    t->setBoxSize(200, 60);
    t->setText(text);
    return t;
}

// Equal rasters, to within a level of rounding: a gradient comes out a level different in places
// when a large drawing is drawn in pieces of rows.
bool samePixels(const Raster& a, const Raster& b) {
    cairo_surface_t* sa = a.surface.get();
    cairo_surface_t* sb = b.surface.get();
    const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    if (w != cairo_image_surface_get_width(sb) || h != cairo_image_surface_get_height(sb) ||
        a.originX != b.originX || a.originY != b.originY)
        return false;
    for (int y = 0; y < h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sa) +
                                                           y * cairo_image_surface_get_stride(sa));
        const auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sb) +
                                                           y * cairo_image_surface_get_stride(sb));
        for (int x = 0; x < w; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((ra[x] >> shift) & 255) - int((rb[x] >> shift) & 255)) > 1)
                    return false;
    }
    return true;
}

TEST(RasterCachePrepare, DrawsWhatTheFrameWillAskForOnceAndCountsItOnce) {
    RasterCache cache(kDefault, 3);
    auto a = square(), b = square(), twin = std::make_shared<Shape>(a->graphics().data());
    auto text = label("Hello");
    cache.nextFrame();
    cache.prepare({{a.get(), 1, 1}, {b.get(), 2, 2}, {twin.get(), 1, 1}, {text.get(), 1, 1}});
    EXPECT_EQ(cache.misses(), 3);  // the twin shares a's raster
    EXPECT_EQ(cache.size(), 3u);
    for (const DisplayObject* o :
         {static_cast<DisplayObject*>(a.get()), static_cast<DisplayObject*>(twin.get()),
          static_cast<DisplayObject*>(text.get())})
        EXPECT_NE(cache.get(*o, 1, 1), nullptr);
    EXPECT_NE(cache.get(*b, 2, 2), nullptr);
    // What prepare drew is not found again as a hit; the twin's second look is one.
    EXPECT_EQ(cache.misses(), 3);
    EXPECT_EQ(cache.hits(), 1);
    cache.nextFrame();
    cache.prepare({{a.get(), 1, 1}});  // already there: nothing drawn
    EXPECT_EQ(cache.misses(), 3);
    cache.get(*a, 1, 1);
    EXPECT_EQ(cache.hits(), 2);
}

TEST(RasterCachePrepare, PreparedRastersMatchThoseDrawnOnDemand) {
    RasterCache onDemand(kDefault, 0), prepared(kDefault, 4);
    std::vector<std::shared_ptr<DisplayObject>> looks;
    for (int i = 0; i < 6; ++i) {
        auto s = std::make_shared<Shape>();
        s->graphics().lineStyle(4, 0x2B2B3A);
        s->graphics().beginFill(0x3366CC + uint32_t(i) * 0x101010);
        s->graphics().drawCircle(30 + i, 40, 25 + 3 * i);
        s->graphics().endFill();
        looks.push_back(s);
    }
    looks.push_back(label("Sudrovan"));
    {
        // Large enough to be drawn in pieces of rows: the seams must not show.
        auto big = std::make_shared<Shape>();
        Gradient sky;
        sky.x1 = 0, sky.y1 = -300, sky.x2 = 0, sky.y2 = 300;
        sky.stops = {{0, {0x3A7BD5, 1}}, {1, {0xE0F0FF, 1}}};
        big->graphics().lineStyle(9, 0x2B2B3A);
        big->graphics().beginGradientFill(sky);
        big->graphics().drawEllipse(-333.3, -301.7, 667.1, 603.9);
        big->graphics().endFill();
        looks.push_back(big);
    }
    std::vector<RasterCache::Want> wants;
    for (const auto& o : looks)
        wants.push_back({o.get(), 1.37, 0.81});
    prepared.prepare(wants);
    for (const auto& o : looks) {
        const Raster* want = onDemand.get(*o, 1.37, 0.81);
        const Raster* got = prepared.get(*o, 1.37, 0.81);
        ASSERT_NE(want, nullptr);
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(samePixels(*want, *got));
    }
}

TEST(RasterCachePrepare, WithABudgetDrawsInTurnsTheLargestFirstUntilNoneIsLeft) {
    for (const unsigned threads : {0u, 3u}) {
        SCOPED_TRACE(threads);
        RasterCache cache(kDefault, threads);
        std::vector<std::shared_ptr<Shape>> looks;
        std::vector<RasterCache::Want> wants;
        for (int i = 0; i < 24; ++i) {
            looks.push_back(square(60 + 10 * i));
            wants.push_back({looks.back().get(), 1, 1});
        }
        // No time at all: one batch a turn, and a batch holds the largest still missing.
        bool left = false;
        const size_t first =
            cache.prepare(wants, std::chrono::steady_clock::duration::zero(), &left);
        EXPECT_TRUE(left);
        ASSERT_GT(first, 0u);
        EXPECT_LT(first, looks.size());
        EXPECT_TRUE(cache.find(*looks.back(), 1, 1));
        EXPECT_FALSE(cache.find(*looks.front(), 1, 1));
        size_t drawn = first, turns = 1;
        while (left && turns < looks.size()) {
            drawn += cache.prepare(wants, std::chrono::steady_clock::duration::zero(), &left);
            ++turns;
        }
        EXPECT_FALSE(left);
        EXPECT_EQ(drawn, looks.size());
        // Each drawn once: the frame then finds every one.
        const int64_t misses = cache.misses();
        for (const auto& look : looks)
            EXPECT_NE(cache.get(*look, 1, 1), nullptr);
        EXPECT_EQ(cache.misses(), misses);
        EXPECT_EQ(misses, int64_t(looks.size()));
    }
}

TEST(RasterCachePrepare, KeepsWhatTheFrameUsesThroughItsEvictions) {
    RasterCache cache(2 * kRaster, 2);
    std::vector<std::shared_ptr<Shape>> looks;
    std::vector<RasterCache::Want> wants;
    for (int i = 0; i < 4; ++i) {
        looks.push_back(square());
        wants.push_back({looks.back().get(), 1, 1});
    }
    cache.nextFrame();
    cache.get(*looks[0], 1, 1);
    cache.prepare(wants);
    for (const auto& look : looks)
        EXPECT_NE(cache.get(*look, 1, 1), nullptr);
    EXPECT_EQ(cache.misses(), 4);
}

// A close-up: a drawing far wider than the screen, with a gradient so that every column differs.
std::shared_ptr<Shape> wideDrawing() {
    auto s = std::make_shared<Shape>();
    Gradient g;
    g.x1 = 0, g.y1 = 0, g.x2 = 3000, g.y2 = 0;
    g.stops = {{0, {0x3A7BD5, 1}}, {0.5, {0xD9453A, 1}}, {1, {0xE0F0FF, 1}}};
    s->graphics().beginGradientFill(g);
    s->graphics().drawRect(0, 0, 3000, 200);
    s->graphics().endFill();
    return s;
}

// Whether `part`'s pixels are those of `whole` where it lies within it.
bool partOf(const Raster& part, const Raster& whole) {
    cairo_surface_t* sp = part.surface.get();
    cairo_surface_t* sw = whole.surface.get();
    const int dx = int(std::lround(part.originX - whole.originX));
    const int dy = int(std::lround(part.originY - whole.originY));
    const int w = cairo_image_surface_get_width(sp), h = cairo_image_surface_get_height(sp);
    if (dx < 0 || dy < 0 || dx + w > cairo_image_surface_get_width(sw) ||
        dy + h > cairo_image_surface_get_height(sw))
        return false;
    for (int y = 0; y < h; ++y) {
        const auto* rp = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sp) +
                                                           y * cairo_image_surface_get_stride(sp));
        const auto* rw = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(sw) + (y + dy) * cairo_image_surface_get_stride(sw));
        for (int x = 0; x < w; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((rp[x] >> shift) & 255) - int((rw[x + dx] >> shift) & 255)) > 1)
                    return false;
    }
    return true;
}

int widthOf(const Raster& r) {
    return cairo_image_surface_get_width(r.surface.get());
}

TEST(RasterCacheWindow, ContentFarPastTheScreenKeepsThePartThatShows) {
    auto look = wideDrawing();
    RasterCache wholeCache(kDefault, 0), cache(kDefault, 0);
    const Raster* whole = wholeCache.get(*look, 1, 1);
    ASSERT_NE(whole, nullptr);

    const Rect screen{1000, 0, 400, 200};
    const Raster* part = cache.get(*look, 1, 1, screen);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->fullWidth, widthOf(*whole));
    EXPECT_LT(widthOf(*part), widthOf(*whole) / 2);
    EXPECT_LE(part->originX, screen.x);
    EXPECT_GE(part->originX + widthOf(*part), screen.right());
    EXPECT_TRUE(partOf(*part, *whole));

    // A small move stays within the room kept around it.
    cache.get(*look, 1, 1, Rect{1010, 0, 400, 200});
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(cache.hits(), 1);

    // Further along, it is drawn again over both places, so that going back finds it.
    const Raster* wider = cache.get(*look, 1, 1, Rect{1600, 0, 400, 200});
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(cache.misses(), 2);
    EXPECT_LE(wider->originX, screen.x);
    EXPECT_GE(wider->originX + widthOf(*wider), 2000);
    EXPECT_TRUE(partOf(*wider, *whole));
    cache.get(*look, 1, 1, screen);
    EXPECT_EQ(cache.misses(), 2);
    EXPECT_EQ(cache.bytes(), wider->bytes);
}

TEST(RasterCacheWindow, MostlyVisibleOrUnseenContentStillGetsARaster) {
    auto look = wideDrawing();
    RasterCache cache(kDefault, 0);
    // Most of it shows: the whole raster, which serves wherever it moves.
    const Raster* most = cache.get(*look, 1, 1, Rect{0, 0, 2600, 200});
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(widthOf(*most), most->fullWidth);

    // Nothing of it shows (the area lies past its end): a raster all the same.
    RasterCache other(kDefault, 0);
    const Raster* none = other.get(*look, 1, 1, Rect{5000, 0, 400, 200});
    ASSERT_NE(none, nullptr);
    EXPECT_GE(widthOf(*none), 1);
    EXPECT_LT(widthOf(*none), none->fullWidth);
}

}  // namespace
}  // namespace rt
