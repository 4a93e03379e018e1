/*
 * Checks the pure conversions between SDL's input and the stage: window points and touch fractions
 * into stage coordinates, key codes into key kinds, and the display's usable size into a first
 * window size. The functions take all sizes as arguments, so no window is opened. The stage is
 * 1280 by 768 throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL_keyboard.h>

#include "runtime/platform/sdl/SdlInputMap.h"

namespace rt {
namespace {

// A window size, a point in that window and the stage point it should map to.
struct MapCase {
    PixelSize window;
    Point in, out;
};

TEST(SdlInputMap, WindowPointsStretchToTheStageOnEachAxis) {
    const MapCase cases[] = {
        {{1280, 768}, {640, 384}, {640, 384}},  // design size: unchanged
        {{1280, 768}, {1279, 767}, {1279, 767}},
        {{1024, 768}, {1024, 768}, {1280, 768}},  // 4:3, wider stretch than tall
        {{1024, 768}, {512, 384}, {640, 384}},
        {{1024, 768}, {100, 100}, {125, 100}},
        {{960, 640}, {960, 640}, {1280, 768}},  // 3:2
        {{960, 640}, {480, 320}, {640, 384}},
        {{960, 640}, {96, 64}, {128, 76.8}},
        {{640, 384}, {0, 0}, {0, 0}},  // half size
        {{640, 384}, {320, 192}, {640, 384}},
        {{2560, 1536}, {2560, 0}, {1280, 0}},
    };
    for (const auto& c : cases) {
        // The axes scale independently. In a 1024 by 768 window x grows by 1280 / 1024 = 1.25 and
        // y by 1, so 100,100 becomes 125,100.
        const Point p = windowToStage(c.in, c.window, 1280, 768);
        EXPECT_DOUBLE_EQ(p.x, c.out.x) << c.window.width << "x" << c.window.height;
        EXPECT_DOUBLE_EQ(p.y, c.out.y) << c.window.width << "x" << c.window.height;
    }
}

TEST(SdlInputMap, ADegenerateWindowMapsToTheOriginNotToInfinity) {
    // A window of size zero would otherwise mean dividing by zero.
    const Point p = windowToStage({10, 10}, {0, 0}, 1280, 768);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(SdlInputMap, TouchPositionsAreFractionsOfTheStage) {
    const Point p = touchToStage(0.5f, 0.25f, 1280, 768);
    EXPECT_DOUBLE_EQ(p.x, 640);
    EXPECT_DOUBLE_EQ(p.y, 192);
    const Point corner = touchToStage(1.0f, 1.0f, 1280, 768);
    EXPECT_DOUBLE_EQ(corner.x, 1280);
    EXPECT_DOUBLE_EQ(corner.y, 768);
}

TEST(SdlInputMap, DeviceKeys) {
    // Escape counts as Back, so a desktop keyboard can do what the device's back key does. Keys
    // without a role of their own give Other and are not dropped.
    const std::pair<SDL_Keycode, KeyKind> cases[] = {
        {SDLK_ESCAPE, KeyKind::Back},      {SDLK_AC_BACK, KeyKind::Back},
        {SDLK_MENU, KeyKind::Menu},        {SDLK_APPLICATION, KeyKind::Menu},
        {SDLK_AC_SEARCH, KeyKind::Search}, {SDLK_BACKSPACE, KeyKind::Other},
        {SDLK_a, KeyKind::Other},          {SDLK_RETURN, KeyKind::Other},
        {SDLK_AC_HOME, KeyKind::Other},    {SDLK_F1, KeyKind::Other},
    };
    for (const auto& [key, kind] : cases)
        EXPECT_EQ(keyKindOf(key), kind) << SDL_GetKeyName(key);
}

TEST(SdlInputMap, InitialWindowFitsTheDisplayKeepingTheStageProportions) {
    const PixelSize design{1280, 768};
    // A display that is larger than the design, or exactly its size, gets the design size
    // unchanged.
    EXPECT_EQ(initialWindowSize({1920, 1040}, design), design);
    EXPECT_EQ(initialWindowSize({1280, 768}, design), design);
    EXPECT_EQ(initialWindowSize({0, 0}, design), design);  // display unknown

    // Each of these is too small on at least one axis. At 1366 by 700 the height is the tighter
    // side, at 800 by 1280 the width, and at 1280 by 760 just 8 points of height are lacking.
    for (const PixelSize usable :
         {PixelSize{1024, 768}, PixelSize{1366, 700}, PixelSize{800, 1280}, PixelSize{1280, 760}}) {
        const PixelSize s = initialWindowSize(usable, design);
        EXPECT_LT(s.width, usable.width);
        EXPECT_LT(s.height, usable.height);
        // The tolerance leaves room for rounding the size to whole numbers.
        EXPECT_NEAR(double(s.width) / s.height, 1280.0 / 768.0, 0.01) << s.width << "x" << s.height;
        // As large as the frame allows along the tighter side.
        EXPECT_GE(std::max(double(s.width) / usable.width, double(s.height) / usable.height), 0.85);
    }
}

}  // namespace
}  // namespace rt
