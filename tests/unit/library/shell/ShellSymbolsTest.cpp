/*
 * Builds the shared shell symbols from the real art and checks their size, centring, lengths and
 * named parts, then draws them all into one picture. Each test gets a new application and a new
 * library, and the trace log is emptied before the symbols are defined, so a complaint in the log
 * belongs to the current test. The drawing test writes a PNG into the system's temporary directory
 * and itself checks a single pixel.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "doubles/GameApplication.h"
#include "library/kit/shell/ShellSymbols.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "webgame/commonLink/MusicButton.h"
#include "webgame/component/Slider.h"

namespace sudrovan {
namespace {

class ShellSymbols : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    void SetUp() override {
        // Emptied before the definitions, so that the check for an empty log covers defining the
        // symbols as well as creating them.
        rt::clearTraceLog();
        defineShellSymbols(library, art);
    }
};

TEST_F(ShellSymbols, BadgesAreCentredAndBigEnough) {
    for (const char* name : {"BtnNext", "BtnSkip", "BtnMore", "BtnPlay"}) {
        auto clip = library.createAs<rt::Clip>(name);
        ASSERT_TRUE(clip) << name;
        app.stage().addChild(clip);
        // Bounds in the clip's own coordinates, so the middle must lie within 2 of its origin. A
        // badge from -55 to 55 passes, while one from 0 to 110 has its middle at 55 and fails.
        const rt::Rect b = clip->getBounds(clip.get());
        EXPECT_GE(b.width, 100) << name;
        EXPECT_LE(b.width, 120) << name;
        EXPECT_NEAR(b.x + b.width / 2, 0, 2) << name;
        EXPECT_NEAR(b.y + b.height / 2, 0, 2) << name;
    }
    EXPECT_EQ(rt::traceLog(), "");  // every art part was found
}

TEST_F(ShellSymbols, EffectsHaveTheirLengthsAndBoundClassesTheirParts) {
    EXPECT_EQ(library.createAs<rt::Clip>("goldEffect")->totalFrames(), 36);
    EXPECT_EQ(library.createAs<rt::Clip>("UnLock")->totalFrames(), 24);
    auto slider = library.createAs<Slider>("VolumeSlider");
    ASSERT_TRUE(slider);
    ASSERT_TRUE(slider->getChildByName("track"));
    // A tolerance of 6 accepts a track from 294 to 306 wide.
    EXPECT_NEAR(slider->getChildByName("track")->width(), 300, 6);
    EXPECT_TRUE(slider->getChildByName("thumb"));
    EXPECT_TRUE(library.createAs<MusicButton>("MusicButton"));
}

// Draws every symbol on one stage (effects mid-way) into a picture for a person to look at.
TEST_F(ShellSymbols, RenderSheet) {
    double x = 100;
    for (const char* name : {"BtnNext", "BtnSkip", "BtnMore", "BtnPlay", "MusicButton"}) {
        auto clip = library.create(name);
        clip->setPosition(x, 100);
        app.stage().addChild(clip);
        // The five symbols stand at 100, 250, 400, 550 and 700, which leaves x at 850 for the
        // music button in its off state.
        x += 150;
    }
    auto off = library.createAs<rt::Clip>("MusicButton");
    off->setPosition(x, 100);
    app.stage().addChild(off);
    off->gotoAndStop(MusicButton::OFF_FRAME);
    auto slider = library.createAs<Slider>("VolumeSlider");
    slider->setPosition(100, 260);
    app.stage().addChild(slider);
    slider->setMaximum(1);
    slider->setSnapInterval(0.05);
    // 0.6 is twelve steps of 0.05, so the value lies on the snap grid.
    slider->setValue(0.6);
    auto gold = library.createAs<rt::Clip>("goldEffect");
    gold->setPosition(400, 540);
    app.stage().addChild(gold);
    gold->gotoAndStop(14);
    auto unlock = library.createAs<rt::Clip>("UnLock");
    unlock->setPosition(950, 540);
    app.stage().addChild(unlock);
    unlock->gotoAndStop(9);
    auto image = rt::Renderer::renderToImage(app.stage(), 1.0);
    ASSERT_TRUE(image);
    const auto path = std::filesystem::temp_directory_path() / "sudrovan-shell-symbols.png";
    EXPECT_TRUE(rt::Renderer::writePng(image.get(), path));
    // The badge centre is not the white background.
    cairo_surface_flush(image.get());
    // Cairo must be flushed before its pixels are read directly. Rows are a stride apart, which
    // may be more than the width times 4, and a pixel takes 4 bytes. This one is at x 100, y 140,
    // which is 40 below the origin of the first badge.
    const unsigned char* px = cairo_image_surface_get_data(image.get()) +
                              140 * cairo_image_surface_get_stride(image.get()) + 100 * 4;
    EXPECT_FALSE(px[0] == 255 && px[1] == 255 && px[2] == 255);
}

}  // namespace
}  // namespace sudrovan
