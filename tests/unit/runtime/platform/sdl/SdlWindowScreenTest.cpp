#include <cstring>

#include "fixtures/SdlWindowFixture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace rt::sdltest {
namespace {

constexpr Uint32 kRed = 0xFF0000, kWhite = 0xFFFFFF;

// The window picture, read back from the window surface the frame copied it into.
class SdlScreenTest : public SdlWindowTest {
  protected:
    // Gives the colour as 0xRRGGBB whatever the surface's own pixel layout, so that results
    // compare directly with kRed and kWhite. The surface is asked for on each call, since a resize
    // between frames may replace it. x and y must lie inside the surface, as they are not checked.
    Uint32 pixel(int x, int y) {
        SDL_Surface* s = window->windowSurface();
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 p = 0;
        std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return Uint32(r) << 16 | Uint32(g) << 8 | b;
    }
    PixelSize surfaceSize() {
        SDL_Surface* s = window->windowSurface();
        return {s->w, s->h};
    }
    // The shape is handed back so that a test can move it between frames; the stage holds it as
    // well, so a test that drops the result still sees it drawn.
    std::shared_ptr<Shape> redRectangle() {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(kRed);
        s->graphics().drawRect(0, 0, 200, 100);
        s->setPosition(100, 100);  // pixels 50,50 .. 150,100 at half size
        app.stage().addChild(s);
        return s;
    }
};

TEST_F(SdlScreenTest, TheStageFillsTheWindowInItsOwnColours) {
    redRectangle();
    // The second and third frames change nothing, so the picture must also outlast idle frames.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frame());
    EXPECT_EQ(window->drawableSize(), (PixelSize{kWidth, kHeight}));
    EXPECT_EQ(surfaceSize(), window->drawableSize());
    EXPECT_EQ(pixel(100, 75), kRed);
    // One pixel inside the corner at 50,50. The white probes below stand two pixels beyond the
    // left edge and the bottom edge.
    EXPECT_EQ(pixel(51, 51), kRed);
    EXPECT_EQ(pixel(48, 75), kWhite);
    EXPECT_EQ(pixel(100, 102), kWhite);
    EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), kWhite);
}

TEST_F(SdlScreenTest, OnlyWhatChangedIsUploaded) {
    auto rect = redRectangle();
    // The first frame has nothing to build on, so it must upload something; only after it can an
    // empty upload mean that nothing changed.
    ASSERT_TRUE(frame());
    ASSERT_FALSE(window->lastUpload().empty());
    ASSERT_TRUE(frame());
    EXPECT_TRUE(window->lastUpload().empty());  // nothing moved
    EXPECT_EQ(window->lastShownPixels(), 0);    // and nothing was sent to the display

    rect->setX(600);  // pixels 300..400
    ASSERT_TRUE(frame());
    ASSERT_FALSE(window->lastUpload().empty());
    // The place left and the place taken cover 100 by 50 pixels each, about 10,000 together, which
    // leaves room for margins below the limit of half the window.
    int area = 0;
    for (const DeviceRect& r : window->lastUpload())
        area += r.width * r.height;
    EXPECT_LT(area, kWidth * kHeight / 2);
    EXPECT_EQ(window->lastShownPixels(), area);  // only the changed areas were sent
    EXPECT_EQ(pixel(100, 75), kWhite);           // where it was
    EXPECT_EQ(pixel(350, 75), kRed);             // where it is
    // 299 is the last column before the new left edge at 300, and 398,98 lies just inside the
    // lower right corner at 400,100.
    EXPECT_EQ(pixel(299, 75), kWhite);
    EXPECT_EQ(pixel(398, 98), kRed);
}

TEST_F(SdlScreenTest, AResizedWindowIsRedrawnAtItsNewSize) {
    redRectangle();
    ASSERT_TRUE(frame());
    // The test pushes no resize event of its own; the next frame has to pick up the new size.
    SDL_SetWindowSize(window->sdlWindow(), 320, 240);
    ASSERT_TRUE(frame());
    EXPECT_EQ(surfaceSize(), (PixelSize{320, 240}));
    EXPECT_EQ(window->lastUpload().size(), 1u);
    // Stretched unevenly: 100,100 .. 300,200 of the stage is 25,31.25 .. 75,62.5 here.
    EXPECT_EQ(pixel(50, 45), kRed);
    // 29 and 64 lie just above 31.25 and just below 62.5, and 77 lies just right of 75, so a
    // picture left at the old scale would fail here.
    EXPECT_EQ(pixel(50, 29), kWhite);
    EXPECT_EQ(pixel(50, 64), kWhite);
    EXPECT_EQ(pixel(77, 45), kWhite);
}

TEST_F(SdlScreenTest, AnExposedWindowIsSentWholeWithoutRepainting) {
    redRectangle();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    ASSERT_TRUE(frame());
    // The cast makes the multiplication run in 64 bits.
    EXPECT_EQ(window->lastShownPixels(), int64_t(kWidth) * kHeight);
    EXPECT_EQ(pixel(100, 75), kRed);
    // One exposure is answered once: the frame after it is idle again.
    ASSERT_TRUE(frame());
    EXPECT_EQ(window->lastShownPixels(), 0);
}

TEST_F(SdlScreenTest, WhatIsDrawnAheadIsShownWholeByTheNextFrame) {
    auto rect = redRectangle();
    // Draws the rectangle at its first place before any frame has shown it. The frame that follows
    // redraws for the move, yet must send the whole window, as the part drawn ahead has not been
    // displayed either.
    window->drawAhead(app);
    rect->setX(600);  // what the frame itself changes is drawn by it
    ASSERT_TRUE(frame());
    EXPECT_EQ(window->lastShownPixels(), int64_t(kWidth) * kHeight);
    EXPECT_EQ(pixel(100, 75), kWhite);
    EXPECT_EQ(pixel(350, 75), kRed);
    ASSERT_TRUE(frame());
    EXPECT_EQ(window->lastShownPixels(), 0);
}

// Kept round in a wider window: the side bands go on with what lies just inside the stage's
// edges, not with an outline drawn along them; a change there is carried out into the band.
TEST_F(SdlScreenTest, KeptRoundTheBandsGoOnWithTheBackdropInsideTheEdges) {
    window.reset();
    SdlWindowOptions options;
    options.videoDriver = testVideoDriver().value_or("");
    options.fit = FitMode::Keep;
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    SDL_SetWindowSize(window->sdlWindow(), 800, 384);  // the stage at half size, 80 px aside
    auto sky = std::make_shared<Shape>();
    sky->graphics().beginFill(0x8FD3FF);
    sky->graphics().drawRect(0, 0, 1280, 768);
    sky->graphics().beginFill(0x2B2B3A);
    sky->graphics().drawRect(0, 0, 2, 768);
    sky->graphics().drawRect(1278, 0, 2, 768);
    sky->graphics().endFill();
    app.stage().addChild(sky);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    ASSERT_EQ(surfaceSize(), (PixelSize{800, 384}));
    EXPECT_EQ(pixel(80, 200), 0x2B2B3Au) << "the stage itself as drawn";
    for (const int x : {0, 40, 79, 721, 799})
        EXPECT_EQ(pixel(x, 200), 0x8FD3FFu) << "x " << x;
    auto red = redRectangle();
    red->setPosition(0, 300);  // over the strip the left band is drawn from
    ASSERT_TRUE(frame());
    EXPECT_EQ(pixel(40, 160), kRed);
}

TEST_F(SdlScreenTest, RunPlaysUntilTheGameLeaves) {
    redRectangle();
    app.stage().setFrameRate(1000);  // paced all the same, without keeping the test waiting
    int frames = 0;
    window->run(app, [&] {
        // Asking to leave from inside the callback ends the loop without a fourth call, which the
        // count of 3 confirms.
        if (++frames == 3)
            window->requestExit();
    });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(pixel(100, 75), kRed);
}

}  // namespace
}  // namespace rt::sdltest
