// The raster cache keeps within its byte budget by dropping the rasters used longest ago, and
// counts what it found and what it had to draw.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/render/RasterCache.h"

namespace rt {
namespace {

// A 100 × 100 square: with the raster's margin, 102 × 102 pixels of 4 bytes.
std::shared_ptr<Shape> square() {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x3366CC);
    s->graphics().drawRect(0, 0, 100, 100);
    s->graphics().endFill();
    return s;
}
constexpr size_t kRaster = 102 * 102 * 4;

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

}  // namespace
}  // namespace rt
