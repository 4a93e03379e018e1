/*
 * Measures, paints and hit-tests text through TextLayout. A test gives a layout its style and its
 * plain or rich text, then asks the layout for sizes, line counts, caret indices and links.
 * Painting tests also draw into a Canvas, an in-memory cairo image, and judge the outcome from its
 * pixels. Glyph sizes depend on the fonts installed, so most measurements are checked as ranges or
 * ratios. Link tests scan the layout point by point instead of assuming where the link lies.
 */
#include "runtime/render/TextLayout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/Geometry.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

// A white image to paint a layout into, and what ended up on it.
class Canvas {
  public:
    Canvas(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          m_cr(cairo_create(m_surface)) {
        // A new RGB24 surface starts out black. It is painted white here because inkBox and
        // strongestInk both measure against white.
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
    }
    // Both handles are owned here. The context holds its own reference to the surface, so the
    // image is freed once both have been let go.
    ~Canvas() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // A copy would release the same context and surface a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return m_cr; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // Flushing first makes pending cairo drawing reach the image memory. Rows are located by the
    // stride in bytes, since cairo may pad them, and only then indexed as 32-bit pixels. The mask
    // drops the top byte, which RGB24 leaves unused. There is no bounds check, so x and y must lie
    // inside the image.
    uint32_t pixel(int x, int y) {
        cairo_surface_flush(m_surface);
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    // The box of every pixel that is no longer white; empty when nothing was drawn.
    Rect inkBox() {
        // The box starts inside out, so the first inked pixel sets all four edges. If there is
        // none, right stays at -1, which is the test for an empty result.
        int left = width(), top = height(), right = -1, bottom = -1;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (pixel(x, y) == 0xFFFFFF)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0)
            return {};
        // Both edges are inclusive, so ink in columns 10 to 14 is 14 - 10 + 1 = 5 wide.
        return {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
    }
    // The pixel that differs most from white: the fully covered middle of a stroke.
    uint32_t strongestInk() {
        uint32_t best = 0xFFFFFF;
        int bestDistance = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const uint32_t p = pixel(x, y);
                // 765 is 3 * 255, so white has distance 0. Pure red gives 765 - 255 = 510, while a
                // half-covered red edge such as 0xFF8080 gives only 765 - 255 - 128 - 128 = 254
                // and loses to it.
                const int distance = 765 - int(p >> 16) - int((p >> 8) & 0xFF) - int(p & 0xFF);
                if (distance > bestDistance) {
                    bestDistance = distance;
                    best = p;
                }
            }
        }
        return best;
    }
    // Stops at the first match, so false means that every pixel was tried.
    bool anyPixel(const std::function<bool(uint32_t)>& test) {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (test(pixel(x, y)))
                    return true;
        return false;
    }

  private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Limits instead of an exact match let slightly blended pixels count: 0xE04040 is 224, 64, 64 and
// passes.
bool reddish(uint32_t p) {
    return (p >> 16) > 200 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
}
bool bluish(uint32_t p) {
    return (p & 0xFF) > 200 && (p >> 16) < 90 && ((p >> 8) & 0xFF) < 90;
}

// The defaults describe a single unwrapped line. Fields not set here keep TextStyle's own
// defaults, and tests adjust the returned copy for colour, alignment or leading.
TextStyle styleOf(double size, bool multiline = false, bool wordWrap = false, double width = 100) {
    TextStyle style;
    style.size = size;
    style.multiline = multiline;
    style.wordWrap = wordWrap;
    style.width = width;
    return style;
}

TEST(TextLayoutMeasure, LinesStackUpAndSizesArePixels) {
    TextLayout layout;
    layout.setStyle(styleOf(20, true));
    layout.setText("Car");
    const double one = layout.textHeight();
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_GT(layout.textWidth(), 20);
    // A 20 px font has lines a little over 20 px; 20 pt would be over 30.
    EXPECT_GE(one, 20);
    EXPECT_LE(one, 28);
    EXPECT_NEAR(layout.lineHeight(), one, 1);

    layout.setText("Car\nwash\nfoam");
    EXPECT_EQ(layout.lineCount(), 3);
    EXPECT_NEAR(layout.textHeight(), 3 * one, 1.5);

    TextStyle spaced = styleOf(20, true);
    spaced.leading = 5;
    layout.setStyle(spaced);
    // Leading counts between lines only: three lines have two gaps, so 10 px are added, not 15.
    EXPECT_NEAR(layout.textHeight(), 3 * one + 2 * 5, 1.5);

    layout.setStyle(styleOf(40, true));  // a changed style is laid out anew
    // Double the size on the same three lines turns 3 * one into 6 * one. The leading of 5 is
    // gone, because styleOf builds a fresh style.
    EXPECT_NEAR(layout.textHeight(), 6 * one, 3);
}

TEST(TextLayoutMeasure, SingleLineKeepsBreaksOnOneLine) {
    TextLayout layout;
    // Word wrap is on and the field is far too narrow, yet with multiline off neither the width
    // nor the newline may start a second line. The stored text still keeps its newline.
    layout.setStyle(styleOf(16, false, true, 30));
    layout.setText("first line\nsecond line that is long");
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_GT(layout.textWidth(), 100);
    EXPECT_EQ(layout.text(), "first line\nsecond line that is long");
}

TEST(TextLayoutMeasure, WrapsAtTheWidthOnlyWhenAskedTo) {
    const std::string text = "The little car goes through the wash and comes out shining";
    TextLayout wrapped;
    wrapped.setStyle(styleOf(14, true, true, 80));
    wrapped.setText(text);
    EXPECT_GE(wrapped.lineCount(), 4);
    EXPECT_LE(wrapped.textWidth(), 80);
    // The tolerance grows with the text, one pixel of rounding for each line.
    EXPECT_NEAR(wrapped.textHeight(), wrapped.lineCount() * wrapped.lineHeight(),
                wrapped.lineCount());

    TextLayout unwrapped;
    unwrapped.setStyle(styleOf(14, true, false, 80));
    unwrapped.setText(text);
    EXPECT_EQ(unwrapped.lineCount(), 1);
    EXPECT_GT(unwrapped.textWidth(), 300);
}

TEST(TextLayoutMeasure, EmptyTextMeasuresNothingButKnowsItsLineHeight) {
    TextLayout layout;
    layout.setStyle(styleOf(18, true));
    layout.setText("");
    EXPECT_EQ(layout.textWidth(), 0);
    EXPECT_EQ(layout.textHeight(), 0);
    EXPECT_EQ(layout.lineCount(), 0);
    EXPECT_GT(layout.lineHeight(), 18);
    EXPECT_EQ(layout.caretIndexAt(50, 5), 0u);
    EXPECT_EQ(layout.linkAt(1, 1), std::nullopt);
    Canvas canvas(60, 40);
    layout.paint(canvas.cr(), 5, 5);
    EXPECT_TRUE(canvas.inkBox().isEmpty());
}

TEST(TextLayoutMeasure, MissingFontFallsBackQuietly) {
    // Emptied first, or messages from earlier code would fail the check at the end.
    clearTraceLog();
    TextLayout layout;
    TextStyle style = styleOf(20);
    style.fontFamily = "No Such Font Anywhere";
    layout.setStyle(style);
    layout.setText("Hello");
    EXPECT_GT(layout.textWidth(), 20);
    EXPECT_GT(layout.textHeight(), 15);
    Canvas canvas(200, 50);
    layout.paint(canvas.cr(), 0, 0);
    EXPECT_FALSE(canvas.inkBox().isEmpty());
    EXPECT_EQ(traceLog(), "");
}

TEST(TextLayoutPaint, DrawsInItsColourInsideTheMeasuredBox) {
    TextLayout layout;
    TextStyle style = styleOf(24);
    style.color = 0xFF0000;
    layout.setStyle(style);
    layout.setText("Wash Me");
    Canvas canvas(200, 60);
    layout.paint(canvas.cr(), 10, 12);
    const Rect ink = canvas.inkBox();
    ASSERT_FALSE(ink.isEmpty());
    // The pixel of slack here and at the right and bottom takes in antialiased edges that spill
    // over the measured box.
    EXPECT_GE(ink.left(), 10 - 1);
    EXPECT_GE(ink.top(), 12);
    EXPECT_LE(ink.right(), 10 + layout.textWidth() + 1);
    EXPECT_LE(ink.bottom(), 12 + layout.textHeight() + 1);
    EXPECT_GT(ink.width, layout.textWidth() * 0.7);  // the whole text, not a glyph or two
    EXPECT_TRUE(reddish(canvas.strongestInk())) << std::hex << canvas.strongestInk();

    Canvas faint(200, 60);
    // Half-opaque red on white comes out near 0xFF8080. Its green and blue of about 128 are over
    // reddish's limit of 90, so no pixel may pass although there is ink.
    layout.paint(faint.cr(), 10, 12, 0.5);
    EXPECT_FALSE(faint.anyPixel(reddish));
    EXPECT_FALSE(faint.inkBox().isEmpty());
}

TEST(TextLayoutPaint, CachedLayoutScalesWithTheTransform) {
    TextLayout layout;
    layout.setStyle(styleOf(16));
    layout.setText("Sparkle");
    const double width = layout.textWidth();
    Canvas plainCanvas(300, 80);
    layout.paint(plainCanvas.cr(), 0, 0);
    Canvas scaledCanvas(300, 80);
    // The layout has already been measured and painted at scale 1 when it meets this transform.
    cairo_scale(scaledCanvas.cr(), 2, 2);
    layout.paint(scaledCanvas.cr(), 0, 0);
    // inkBox counts whole pixels, so doubling the plain box doubles its rounding error too, hence
    // the slack of 3.
    EXPECT_NEAR(scaledCanvas.inkBox().width, 2 * plainCanvas.inkBox().width, 3);
    EXPECT_NEAR(scaledCanvas.inkBox().height, 2 * plainCanvas.inkBox().height, 3);
    EXPECT_DOUBLE_EQ(layout.textWidth(), width);
}

TEST(TextLayoutPaint, RunsKeepTheirColoursAndLinksTakeTheLinkColour) {
    TextLayout layout;
    TextStyle style = styleOf(24);
    style.linkColor = 0x0000FF;
    layout.setStyle(style);
    // The link's text asks for green itself, and the style's linkColor has to win over that, while
    // the run outside the link stays red.
    layout.setRichText(parseRichText(
        "<font color=\"#FF0000\">red</font> <a href=\"http://x/\"><font color=\"#00FF00\">"
        "link</font></a>"));
    Canvas canvas(220, 60);
    layout.paint(canvas.cr(), 0, 0);
    EXPECT_TRUE(canvas.anyPixel(reddish));
    EXPECT_TRUE(canvas.anyPixel(bluish));
    EXPECT_FALSE(canvas.anyPixel(
        [](uint32_t p) { return ((p >> 8) & 0xFF) > 200 && (p >> 16) < 90 && (p & 0xFF) < 90; }));
}

TEST(TextLayoutPaint, InjectedMarkupIsShownAsText) {
    TextLayout layout;
    layout.setStyle(styleOf(16));
    // The entities must become literal angle brackets, and the layout must not read those as
    // markup again. Otherwise the text would shrink to a red x, with a different width from the
    // reference.
    layout.setRichText(parseRichText("&lt;span foreground=\"red\"&gt;x&lt;/span&gt;"));
    EXPECT_EQ(layout.text(), "<span foreground=\"red\">x</span>");
    TextLayout reference;
    reference.setStyle(styleOf(16));
    reference.setText("<span foreground=\"red\">x</span>");
    EXPECT_DOUBLE_EQ(layout.textWidth(), reference.textWidth());
    Canvas canvas(400, 40);
    layout.paint(canvas.cr(), 0, 0);
    EXPECT_FALSE(canvas.inkBox().isEmpty());
    EXPECT_FALSE(canvas.anyPixel(reddish));
}

TEST(TextLayoutPaint, AlignsWithinTheFieldWidth) {
    for (const auto align :
         {TextStyle::Align::Left, TextStyle::Align::Center, TextStyle::Align::Right}) {
        // One flag drives both multiline and word wrap, so each alignment is tried on a
        // single-line field and on a wrapping one.
        for (const bool wraps : {false, true}) {
            TextLayout layout;
            TextStyle style = styleOf(20, wraps, wraps, 200);
            style.align = align;
            layout.setStyle(style);
            layout.setText("Hi");
            Canvas canvas(220, 40);
            layout.paint(canvas.cr(), 0, 0);
            const Rect ink = canvas.inkBox();
            // The share of the free space that goes left of the text. Text 20 wide in the 200
            // field leaves 180, so it starts at 0, 90 or 180.
            const double share = align == TextStyle::Align::Left     ? 0
                                 : align == TextStyle::Align::Center ? 0.5
                                                                     : 1;
            EXPECT_NEAR(ink.left(), (200 - layout.textWidth()) * share, 4)
                << "align " << int(align) << " wraps " << wraps;
        }
    }
}

// Scans across the middle of each line and collects where linkAt answers.
struct LinkHit {
    // Position in the layout's own coordinates, as given to linkAt.
    double x;
    double y;
    std::string href;
};
// Needs a layout with at least one line, since the height is divided by the line count. Lines are
// taken as equally tall: two lines in a height of 40 are probed at y 10 and 30. Hits come out top
// to bottom and left to right, which lets callers use front and back as the first and last. The
// scan starts and ends 5 outside the field.
std::vector<LinkHit> scanLinks(const TextLayout& layout) {
    std::vector<LinkHit> hits;
    const double lineHeight = layout.textHeight() / layout.lineCount();
    for (int line = 0; line < layout.lineCount(); ++line) {
        const double y = (line + 0.5) * lineHeight;
        for (double x = -5; x < layout.style().width + 5; x += 1)
            if (const auto href = layout.linkAt(x, y))
                hits.push_back({x, y, *href});
    }
    return hits;
}

TEST(TextLayoutHit, LinkAtFindsTheLinkRunOnly) {
    TextLayout layout;
    layout.setStyle(styleOf(20, false, false, 300));
    layout.setRichText(parseRichText("Go to <a href=\"https://a.example/\">our page</a> now"));
    const std::vector<LinkHit> hits = scanLinks(layout);
    ASSERT_FALSE(hits.empty());
    for (const LinkHit& hit : hits) {
        EXPECT_EQ(hit.href, "https://a.example/");
        const std::size_t index = *layout.byteIndexAt(hit.x, hit.y);
        // "Go to " fills bytes 0 to 5 and "our page" is 8 bytes long, so the link covers 6 up to
        // but not including 14.
        EXPECT_GE(index, 6u);
        EXPECT_LT(index, 14u);
    }
    const double first = hits.front().x;
    const double last = hits.back().x;
    EXPECT_GT(first, layout.textWidth() * 0.2);
    EXPECT_LT(last, layout.textWidth() * 0.85);
    EXPECT_GT(last - first, layout.textWidth() * 0.3);
    // Same horizontal middle of the link, but above and below the text, so x alone must not be
    // enough for a hit.
    EXPECT_EQ(layout.linkAt((first + last) / 2, -3), std::nullopt);
    EXPECT_EQ(layout.linkAt((first + last) / 2, layout.textHeight() + 3), std::nullopt);
}

TEST(TextLayoutHit, LinkOnAWrappedLineIsFoundThere) {
    TextLayout layout;
    layout.setStyle(styleOf(16, true, true, 120));
    layout.setRichText(
        parseRichText("Some words first then <a href=\"http://b.example/\">the link</a>"));
    ASSERT_GE(layout.lineCount(), 2);
    const std::vector<LinkHit> hits = scanLinks(layout);
    ASSERT_FALSE(hits.empty());
    // scanLinks probes the first line at half a line height and the second at one and a half, so a
    // full line height separates them.
    EXPECT_GT(hits.front().y, layout.textHeight() / layout.lineCount());  // not on the first line
    EXPECT_EQ(hits.front().href, "http://b.example/");
    // With two lines, a quarter of the height is the middle of the first line; with three, it is
    // still three quarters of the way down it.
    EXPECT_EQ(layout.byteIndexAt(layout.style().width - 1, layout.textHeight() * 0.25),
              std::nullopt);  // past the end of a short line is not the text
}

TEST(TextLayoutHit, CaretIndexLandsOnCharacterBoundaries) {
    TextLayout layout;
    layout.setStyle(styleOf(20, false, false, 300));
    // In UTF-8 the letters take bytes 0-1, 2, 3, 4 and 5-6, seven in all, so indices 1 and 6 would
    // split a letter.
    layout.setText("\u010Dist\u00FD");  // two-byte letters at both ends
    // Points beyond either end are clamped to the start or the end of the text.
    EXPECT_EQ(layout.caretIndexAt(-10, 5), 0u);
    EXPECT_EQ(layout.caretIndexAt(1000, 5), layout.text().size());
    for (double x = 0; x < layout.textWidth(); x += 0.5) {
        const std::size_t at = layout.caretIndexAt(x, 5);
        EXPECT_NE(at, 1u);  // never inside the first letter
        EXPECT_NE(at, layout.text().size() - 1);
    }
}

}  // namespace
}  // namespace rt
