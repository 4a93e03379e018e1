/*
 * Lays out styled text runs with Pango, paints them through cairo and maps points back to bytes,
 * carets and links. The setters only store style and runs and mark the layout stale; the
 * measuring, painting and hit-testing methods bring the Pango objects up to date through
 * ensureLayout() when they need them. Pango works in integer units and this interface in pixels,
 * so values are converted on the way in and out. Painting and hit-testing shift by the same
 * offsetX(), which keeps a clicked point on the glyph drawn there.
 */
#include "runtime/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace rt {
namespace {

// A double, so that dividing Pango's integer extents by it keeps fractions of a pixel.
constexpr double kScale = PANGO_SCALE;

// Rounds to the nearest unit, halves away from zero, because the cast alone truncates towards
// zero. With 1024 units to a pixel, -0.3 gives -307.2, then -307.7, then -307.
int toPango(double pixels) {
    return static_cast<int>(pixels * kScale + (pixels < 0 ? -0.5 : 0.5));
}

// Multiplying by 257 repeats the byte in both halves, so 0xFF becomes 0xFFFF and 0x80 becomes
// 0x8080.
guint16 channel16(uint32_t rgb, int shift) {
    return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257);
}

// The range is set before the insertion because the list keeps its attributes ordered by start
// index.
void addAttribute(PangoAttrList* list, PangoAttribute* attribute, const ByteRange& range) {
    attribute->start_index = static_cast<guint>(range.begin);
    attribute->end_index = static_cast<guint>(range.end);
    pango_attr_list_insert(list, attribute);  // the list takes it
}

PangoAlignment pangoAlignment(TextStyle::Align align) {
    switch (align) {
        case TextStyle::Align::Center:
            return PANGO_ALIGN_CENTER;
        case TextStyle::Align::Right:
            return PANGO_ALIGN_RIGHT;
        case TextStyle::Align::Left:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

}  // namespace

void TextLayout::Unref::operator()(void* object) const {
    g_object_unref(object);
}

// A font description is not a GObject, so it needs its own deleter beside Unref.
void TextLayout::FreeFont::operator()(PangoFontDescription* font) const {
    pango_font_description_free(font);
}

TextLayout::TextLayout()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      m_font(pango_font_description_new()) {
    // Metrics that do not snap to whole pixels keep a field's size the same at every scale the
    // display tree draws it at, so a cached layout stays right under any transform.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context.get(), options);
    cairo_font_options_destroy(options);
    // Goes with the unhinted metrics above: rounded glyph positions would bring whole-pixel steps
    // back into the widths.
    pango_context_set_round_glyph_positions(m_context.get(), FALSE);
    // Made last, so the layout starts from a context whose options are already set.
    m_layout.reset(pango_layout_new(m_context.get()));
}

void TextLayout::setStyle(const TextStyle& style) {
    if (style == m_style)
        return;
    m_style = style;
    m_stale = true;
}

// Empty text becomes no runs at all, the same state setRichText() reaches when cleaning leaves
// nothing.
void TextLayout::setText(std::string_view text) {
    std::vector<TextRun> runs;
    if (!text.empty())
        runs.push_back({.text = std::string(text)});
    setRichText(std::move(runs));
}

void TextLayout::setRichText(std::vector<TextRun> runs) {
    std::erase_if(runs, [](TextRun& run) {
        run.text = cleanText(run.text);
        return run.text.empty();
    });
    // Runs are normalised before the comparison, so input that comes out the same as the current
    // runs keeps the existing layout.
    capCombiningMarks(runs);
    if (runs == m_runs)
        return;
    m_runs = std::move(runs);
    m_text = plainText(m_runs);
    m_stale = true;
}

// Const because it changes only what the Pango handles point to and the stale flag; the style and
// runs are its input.
void TextLayout::ensureLayout() const {
    if (!m_stale)
        return;
    m_stale = false;
    PangoLayout* layout = m_layout.get();

    pango_font_description_set_family(m_font.get(), m_style.fontFamily.c_str());
    // An absolute size is in device units, so no DPI setting scales it; sizes below 1 are raised
    // to 1.
    pango_font_description_set_absolute_size(m_font.get(), std::max(1.0, m_style.size) * kScale);
    pango_font_description_set_weight(m_font.get(),
                                      m_style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, m_font.get());

    const bool wraps = m_style.multiline && m_style.wordWrap;
    // A width of -1 means no limit: lines then break only at paragraph ends, and offsetX() places
    // the block in the field.
    pango_layout_set_width(layout, wraps ? toPango(std::max(0.0, m_style.width)) : -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, pangoAlignment(m_style.align));
    pango_layout_set_spacing(layout, toPango(m_style.leading));
    pango_layout_set_single_paragraph_mode(layout, !m_style.multiline);

    // A single line shows a break as a space rather than Pango's paragraph mark; one byte for one
    // byte, so indices into text() still hold.
    std::string shown = m_text;
    if (!m_style.multiline)
        std::replace(shown.begin(), shown.end(), '\n', ' ');
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));

    PangoAttrList* attributes = pango_attr_list_new();
    // One byte range per run, in the same order, counted in bytes as Pango's attributes are.
    const std::vector<ByteRange> ranges = runByteRanges(m_runs);
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const TextRun& run = m_runs[i];
        if (run.bold || (run.href && m_style.linkBold))
            addAttribute(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD), ranges[i]);
        if (run.italic)
            addAttribute(attributes, pango_attr_style_new(PANGO_STYLE_ITALIC), ranges[i]);
        std::optional<uint32_t> color = run.color;
        // The style's link colour wins over the run's own. A run with neither gets no attribute
        // and takes the source colour set in paint().
        if (run.href && m_style.linkColor)
            color = m_style.linkColor;
        if (color) {
            addAttribute(attributes,
                         pango_attr_foreground_new(channel16(*color, 16), channel16(*color, 8),
                                                   channel16(*color, 0)),
                         ranges[i]);
        }
        if (run.href)
            addAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), ranges[i]);
    }
    pango_layout_set_attributes(layout, attributes);
    // The layout holds its own reference, so this drops only the local one.
    pango_attr_list_unref(attributes);
}

PangoRectangle TextLayout::logicalExtents() const {
    ensureLayout();
    PangoRectangle logical{};
    pango_layout_get_extents(m_layout.get(), nullptr, &logical);
    return logical;
}

// Shifts an unwrapped block within the field. In a field 200 wide, text 80 wide moves 60 when
// centred and 120 when right-aligned; text 240 wide would give a negative shift and stays at 0.
double TextLayout::offsetX() const {
    if (m_style.multiline && m_style.wordWrap)
        return 0;  // Pango aligns within the width
    double share = 0;
    if (m_style.align == TextStyle::Align::Center)
        share = 0.5;
    if (m_style.align == TextStyle::Align::Right)
        share = 1;
    // Text wider than the field starts at its left edge, so its beginning stays readable.
    return std::max(0.0, (m_style.width - logicalExtents().width / kScale) * share);
}

double TextLayout::textWidth() const {
    return m_text.empty() ? 0 : logicalExtents().width / kScale;
}

// Tested for empty text first, since Pango gives even an empty layout the height of one line.
double TextLayout::textHeight() const {
    return m_text.empty() ? 0 : logicalExtents().height / kScale;
}

int TextLayout::lineCount() const {
    if (m_text.empty())
        return 0;
    ensureLayout();
    return pango_layout_get_line_count(m_layout.get());
}

// Needs no text, but does need ensureLayout(), which writes the current style into m_font.
double TextLayout::lineHeight() const {
    ensureLayout();
    PangoFontMetrics* metrics = pango_context_get_metrics(m_context.get(), m_font.get(), nullptr);
    const double height = pango_font_metrics_get_height(metrics) / kScale;
    pango_font_metrics_unref(metrics);
    return height;
}

void TextLayout::paint(cairo_t* cr, double x, double y, double alpha) const {
    if (m_text.empty() || alpha <= 0)
        return;
    ensureLayout();
    cairo_save(cr);
    cairo_translate(cr, x + offsetX(), y);
    // Text and underlines are drawn opaque into a group and faded once, so places where they
    // overlap do not come out denser.
    if (alpha < 1)
        cairo_push_group(cr);
    const uint32_t c = m_style.color;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         (c & 0xFF) / 255.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, m_layout.get());
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

std::optional<std::size_t> TextLayout::byteIndexAt(double x, double y) const {
    if (m_text.empty())
        return std::nullopt;
    ensureLayout();
    const int px = toPango(x - offsetX());
    const int py = toPango(y);
    int index = 0;
    int trailing = 0;
    if (!pango_layout_xy_to_index(m_layout.get(), px, py, &index, &trailing))
        return std::nullopt;
    // A point can resolve to the end of the text, where there is no character to return.
    if (index < 0 || static_cast<std::size_t>(index) >= m_text.size())
        return std::nullopt;
    if (m_text[static_cast<std::size_t>(index)] == '\n')
        return std::nullopt;
    // Pango answers with the nearest character; only one whose box holds the point is under it.
    PangoRectangle box{};
    pango_layout_index_to_pos(m_layout.get(), index, &box);
    // For right-to-left characters the box starts at the right edge and has a negative width: x
    // 5000 and width -600 span 4400 to 5000.
    const int left = std::min(box.x, box.x + box.width);
    const int right = std::max(box.x, box.x + box.width);
    if (px < left || px >= right || py < box.y || py >= box.y + box.height)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

// Unlike byteIndexAt(), takes the nearest position even for a point outside the text, so the
// result of the lookup is not checked.
std::size_t TextLayout::caretIndexAt(double x, double y) const {
    if (m_text.empty())
        return 0;
    ensureLayout();
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(m_layout.get(), toPango(x - offsetX()), toPango(y), &index, &trailing);
    const std::size_t at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, index)), 0, m_text.size());
    const char* base = m_text.c_str();
    // `trailing` counts characters, not bytes, so it is stepped as UTF-8: the far half of a
    // two-byte character at byte 3 gives 1, and the caret lands at 5.
    const char* caret = g_utf8_offset_to_pointer(base + at, trailing);
    return std::min(static_cast<std::size_t>(caret - base), m_text.size());
}

// Goes through byteIndexAt(), so the blank space beside a line never counts as part of a link.
std::optional<std::string> TextLayout::linkAt(double x, double y) const {
    const std::optional<std::size_t> index = byteIndexAt(x, y);
    if (!index)
        return std::nullopt;
    const TextRun* run = runAtByte(m_runs, *index);
    if (!run || !run->href)
        return std::nullopt;
    return run->href;
}

}  // namespace rt
