#pragma once
// Lays out, measures, paints and hit-tests the text of one text field with Pango on cairo.
// Owned by the text field that shows it; it lays out again only after its text or style changed.
// Coordinates are local to the field: (0, 0) is the top left of the field's text box.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/RichText.h"

// The library types are only named here, so that the display tree's users need none of their
// headers.
typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoRectangle PangoRectangle;

namespace rt {

struct TextStyle {
    enum class Align { Left, Center, Right };

    std::string fontFamily = "Comic Neue, DejaVu Sans";  // a list: missing fonts fall back
    double size = 12;                                    // pixels, not points
    uint32_t color = 0;                                  // 0xRRGGBB, for runs without their own
    bool bold = false;
    Align align = Align::Left;  // within `width`, even when the text does not wrap
    bool multiline = false;     // single line: line breaks show as spaces, nothing wraps
    bool wordWrap = false;      // multiline only: wrap at `width`
    double width = 100;
    double leading = 0;                 // extra pixels between lines
    std::optional<uint32_t> linkColor;  // links drawn in it; none: in their own colour
    bool linkBold = false;              // links drawn bold whatever their own weight
    bool operator==(const TextStyle&) const = default;
};

class TextLayout {
  public:
    TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // ---- content (each marks the layout stale only when something changed) ----
    void setStyle(const TextStyle& style);
    void setText(std::string_view text);
    void setRichText(std::vector<TextRun> runs);
    const TextStyle& style() const { return m_style; }
    const std::vector<TextRun>& runs() const { return m_runs; }
    // The text laid out (cleaned); byte indices below refer to it.
    const std::string& text() const { return m_text; }

    // ---- measures, in pixels; empty text measures 0 × 0 with no lines ----
    double textWidth() const;   // the widest line
    double textHeight() const;  // all lines, leading between them included
    int lineCount() const;
    double lineHeight() const;  // one line of this font, e.g. for a caret in an empty field

    // ---- drawing and hit tests ----
    // Paints with the field's top left at (x, y) under the current transform of `cr`.
    void paint(cairo_t* cr, double x, double y, double alpha = 1.0) const;
    // The address of the link drawn under the point, if any.
    std::optional<std::string> linkAt(double x, double y) const;
    // The byte of text() whose glyph is under the point; none off the text.
    std::optional<std::size_t> byteIndexAt(double x, double y) const;
    // The caret position (a byte offset in 0..text().size()) nearest to the point.
    std::size_t caretIndexAt(double x, double y) const;

  private:
    void ensureLayout() const;
    PangoRectangle logicalExtents() const;
    double offsetX() const;  // where the aligned text starts when Pango does not wrap it

    TextStyle m_style;
    std::vector<TextRun> m_runs;
    std::string m_text;
    struct Unref {
        void operator()(void* object) const;
    };
    struct FreeFont {
        void operator()(PangoFontDescription* font) const;
    };
    std::unique_ptr<PangoContext, Unref> m_context;
    std::unique_ptr<PangoLayout, Unref> m_layout;
    std::unique_ptr<PangoFontDescription, FreeFont> m_font;
    mutable bool m_stale = true;
};

}  // namespace rt
