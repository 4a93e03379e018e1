#pragma once
// A text field: plain or rich text (bold, colour, links) in a box of its own width and height,
// laid out with Pango. Takes pointer input like any interactive object.
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/TextLayout.h"

namespace rt {

class TextField : public DisplayObject {
  public:
    TextField();
    std::string typeName() const override { return "TextField"; }

    const std::string& text() const { return m_layout->text(); }
    void setText(std::string_view text);
    // Rich text in the small safe markup; reading gives it back in a canonical form.
    std::string htmlText() const;
    void setHtmlText(std::string_view markup);

    // Font family, size (px), colour, bold, alignment; applies to the whole field.
    const TextStyle& format() const { return m_style; }
    void setFormat(const TextStyle& style);
    void setFontSize(double px);
    void setColor(uint32_t rgb);
    void setAlign(TextStyle::Align align);
    bool multiline() const { return m_style.multiline; }
    void setMultiline(bool v);
    void setWordWrap(bool v);

    // The box, in local pixels (changing it does not scale the text).
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    void setBoxSize(double w, double h);
    // Grows or shrinks the box height to the text.
    void setAutoSize(bool v);
    double textWidth() const { return m_layout->textWidth(); }
    double textHeight() const { return m_layout->textHeight(); }
    std::optional<std::string> linkAt(Point local) const;

    // --- text laid out ahead, on another thread: make a TextLayout there, give it
    // `layoutStyle(format)` and the runs, measure it, then hand it over here.
    TextStyle layoutStyle(const TextStyle& format) const;
    // Shows the text of a layout made for `layoutStyle(format)`, laid out as it already is.
    void adoptLayout(const TextStyle& format, std::shared_ptr<TextLayout> layout);

    bool isInteractive() const override { return true; }
    Rect localBounds() const override { return {0, 0, m_boxWidth, m_boxHeight}; }
    bool hitContent(Point local) const override { return localBounds().contains(local.x, local.y); }
    std::shared_ptr<const void> contentIdentity() const override;
    Rect contentBounds() const override { return localBounds(); }
    void paintContent(cairo_t* cr, double alpha) const override;

  private:
    void changed();

    std::shared_ptr<TextLayout> m_layout;
    std::shared_ptr<int> m_identity;  // new on each change: cached rasters of old text die out
    TextStyle m_style;
    double m_boxWidth = 100, m_boxHeight = 20;
    bool m_autoSize = false;
};

}  // namespace rt
