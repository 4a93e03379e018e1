/*
 * Exercises a text field from three sides: markup it is given and hands back, the height it works
 * out for wrapped text, and the pixels it paints. The first two use a field on its own, while the
 * last needs an application, because it renders a whole stage to an image.
 */
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

TEST(TextFieldTest, RichTextReadsBackAndPlainTextIsKept) {
    TextField t;
    t.setHtmlText("Hello <b>big</b> <font color=\"#FF0000\">red</font> <script>x()</script>");
    // The script goes together with its content, but the space before it stays, hence the trailing
    // blank.
    EXPECT_EQ(t.text(), "Hello big red ");
    const std::string markup = t.htmlText();
    TextField again;
    again.setHtmlText(markup);
    EXPECT_EQ(again.htmlText(), markup);
}

TEST(TextFieldTest, AutoSizeFollowsTheTextAndTheBoxDoesNotScale) {
    TextField t;
    t.setBoxSize(200, 20);
    t.setMultiline(true);
    t.setWordWrap(true);
    t.setFontSize(20);
    t.setAutoSize(true);
    t.setText("one");
    const double oneLine = t.boxHeight();
    t.setText("one two three four five six seven eight nine ten eleven twelve");
    EXPECT_GT(t.boxHeight(), oneLine * 2);
    EXPECT_DOUBLE_EQ(t.boxWidth(), 200);
    EXPECT_DOUBLE_EQ(t.scaleX(), 1);
    // The automatic box is the text height plus 4 in total.
    EXPECT_NEAR(t.textHeight() + 4, t.boxHeight(), 1e-9);
}

TEST(TextFieldTest, DrawsItsTextInsideItsBoxOnStage) {
    sudrovan::GameApplication app;
    auto t = std::make_shared<TextField>();
    t->setBoxSize(300, 80);
    t->setFontSize(48);
    t->setColor(0x0000FF);
    t->setText("Sudrovan");
    t->setPosition(100, 100);
    app.stage().addChild(t);
    auto image = Renderer::renderToImage(app.stage(), 1.0);
    const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image.get()));
    // Cairo gives the stride in bytes, and a pixel here is four bytes wide.
    const int stride = cairo_image_surface_get_stride(image.get()) / 4;
    int blue = 0, outside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1280; ++x) {
            const uint32_t p = px[y * stride + x] & 0xFFFFFF;
            // Blue is the low byte and red is bits 16 to 23. The thresholds skip the paler pixels
            // at the edges of the letters.
            const bool bluish = (p & 0xFF) > 200 && ((p >> 16) & 0xFF) < 80;
            if (!bluish)
                continue;
            if (x >= 100 && x < 400 && y >= 100 && y < 180)
                ++blue;
            else
                ++outside;
        }
    EXPECT_GT(blue, 300);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace rt
