/*
 * Keeps a text layout in step with a box and a style. Edits to the text go straight to the layout,
 * while edits to the style pass through setFormat, which derives the wrapping width from the box.
 * Both end in changed(), which has to run after the layout is up to date because it may measure
 * it.
 */
#include "runtime/display/TextField.h"

#include "runtime/display/RichText.h"

namespace rt {

namespace {
// Text sits this far inside its box, as text fields traditionally draw it.
constexpr double kGutter = 2;
}  // namespace

TextField::TextField() : m_layout(std::make_shared<TextLayout>()) {
    // A gutter on each side: the default box of 100 leaves 96 for the text.
    m_style.width = m_boxWidth - 2 * kGutter;
    m_layout->setStyle(m_style);
    changed();
}

void TextField::changed() {
    if (m_autoSize)
        m_boxHeight = m_layout->textHeight() + 2 * kGutter;
    // The new object is made before the old one is released, so its address differs from the
    // identity it replaces.
    m_identity = std::make_shared<int>(0);
    invalidateContent();
}

void TextField::setText(std::string_view text) {
    m_layout->setText(text);
    changed();
}

std::string TextField::htmlText() const {
    return richTextToMarkup(m_layout->runs());
}

void TextField::setHtmlText(std::string_view markup) {
    m_layout->setRichText(parseRichText(markup));
    changed();
}

TextStyle TextField::layoutStyle(const TextStyle& format) const {
    TextStyle style = format;
    style.width = m_boxWidth - 2 * kGutter;
    return style;
}

void TextField::adoptLayout(const TextStyle& format, std::shared_ptr<TextLayout> layout) {
    m_style = layoutStyle(format);
    m_layout = std::move(layout);
    // Must get the same width the layout was prepared with, which is why the format went through
    // layoutStyle above.
    m_layout->setStyle(m_style);  // the style it was made in: nothing is laid out again
    changed();
}

void TextField::setFormat(const TextStyle& style) {
    m_style = style;
    // The caller's width is overridden: the box alone decides it.
    m_style.width = m_boxWidth - 2 * kGutter;
    m_layout->setStyle(m_style);
    changed();
}

void TextField::setFontSize(double px) {
    TextStyle s = m_style;
    s.size = px;
    setFormat(s);
}
void TextField::setColor(uint32_t rgb) {
    TextStyle s = m_style;
    s.color = rgb;
    setFormat(s);
}
void TextField::setAlign(TextStyle::Align align) {
    TextStyle s = m_style;
    s.align = align;
    setFormat(s);
}
void TextField::setMultiline(bool v) {
    TextStyle s = m_style;
    s.multiline = v;
    setFormat(s);
}
void TextField::setWordWrap(bool v) {
    TextStyle s = m_style;
    s.wordWrap = v;
    setFormat(s);
}

void TextField::setBoxSize(double w, double h) {
    m_boxWidth = std::max(0.0, w);
    m_boxHeight = std::max(0.0, h);
    // Passes the style through again so that its width follows the new box. With auto-size on, the
    // height just set is replaced by the text's height.
    setFormat(m_style);
}

void TextField::setAutoSize(bool v) {
    m_autoSize = v;
    changed();
}

std::optional<std::string> TextField::linkAt(Point local) const {
    // Takes off the gutter that paintContent adds, so the point is in the layout's own space.
    return m_layout->linkAt(local.x - kGutter, local.y - kGutter);
}

std::shared_ptr<const void> TextField::contentIdentity() const {
    // Empty text has no identity, though the field keeps its box and still takes pointer hits.
    if (m_layout->text().empty())
        return nullptr;
    return m_identity;
}

void TextField::paintContent(cairo_t* cr, double alpha) const {
    m_layout->paint(cr, kGutter, kGutter, alpha);
}

}  // namespace rt
