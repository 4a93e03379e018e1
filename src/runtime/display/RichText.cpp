#include "runtime/display/RichText.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace rt {
namespace {

// ---- characters ------------------------------------------------------------------------------

bool isAsciiAlpha(char c) {
    // Fixed ASCII ranges, independent of the locale; the bytes of multi-byte characters match none
    // of them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
char lower(char c) {
    // Only ASCII capitals change and the length stays the same, so multi-byte characters survive
    // and offsets still fit the original text.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i]))
            return false;
    return true;
}

// Position of `needle` in `s` from `from`, ignoring ASCII case; npos when absent.
std::size_t findNoCase(std::string_view s, std::string_view needle, std::size_t from) {
    // The bound is a sum because subtracting the sizes would wrap around when the needle is longer
    // than the text.
    for (std::size_t i = from; i + needle.size() <= s.size(); ++i)
        if (startsWithNoCase(s.substr(i), needle))
            return i;
    return std::string_view::npos;
}

void appendUtf8(std::string& out, uint32_t cp) {
    // Code points that cannot be text (NUL, surrogates, out of range) show as U+FFFD.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    // g_unichar_to_utf8 writes at most 6 bytes and no terminator, so the returned length has to be
    // used.
    char buf[8];
    const int n = g_unichar_to_utf8(cp, buf);
    out.append(buf, static_cast<std::size_t>(n));
}

// Decodes the entity at s[pos] == '&' into `out`; returns the bytes consumed, 0 if it is no
// entity (the '&' is then plain text).
std::size_t decodeEntity(std::string_view s, std::size_t pos, std::string& out) {
    const std::size_t semi = s.find(';', pos + 1);
    // Keeps an ampersand in running text from pairing with a semicolon far away. The longest form
    // accepted below, "#x" and eight digits, has its semicolon 11 bytes after the ampersand, just
    // inside the limit.
    if (semi == std::string_view::npos || semi - pos > 12)
        return 0;
    const std::string_view body = s.substr(pos + 1, semi - pos - 1);
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // Eight digits fit a uint32_t in both bases (at most 0xFFFFFFFF or 99999999), so cp cannot
        // wrap; values that are too high for Unicode are replaced in appendUtf8.
        if (digits.empty() || digits.size() > 8)
            return 0;
        uint32_t cp = 0;
        for (const char c : digits) {
            int d = -1;
            if (isAsciiDigit(c))
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            // Nothing has been written to `out` yet, so the caller can still take the ampersand as
            // plain text.
            if (d < 0)
                return 0;
            // For "&#65;" this gives 6, then 6 * 10 + 5 = 65: "A" is appended and 5 bytes are
            // consumed.
            cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        appendUtf8(out, cp);
        return semi - pos + 1;
    }
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    for (const auto& [name, text] : kNamed) {
        // The size test makes it a match of the whole name; the prefix test alone would accept
        // "ampx" as "amp".
        if (body.size() == name.size() && startsWithNoCase(body, name)) {
            out.append(text);
            return semi - pos + 1;
        }
    }
    return 0;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // A single pass whose output is not read again: "&amp;lt;" becomes the visible text "&lt;" and
    // is not decoded a second time.
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            if (const std::size_t n = decodeEntity(s, i, out)) {
                i += n;
                continue;
            }
        }
        out.push_back(s[i++]);
    }
    return out;
}

std::optional<uint32_t> parseColor(std::string_view v) {
    while (!v.empty() && isSpace(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isSpace(v.back()))
        v.remove_suffix(1);
    // Only '#' with six hex digits is accepted. Colour names and three-digit forms give nullopt,
    // and applyOpen then keeps the colour already in force.
    if (v.size() != 7 || v[0] != '#')
        return std::nullopt;
    uint32_t rgb = 0;
    for (const char c : v.substr(1)) {
        if (!g_ascii_isxdigit(c))
            return std::nullopt;
        // Each digit shifts the earlier ones up by four bits, so "#FF8000" ends as 0xFF8000.
        rgb = (rgb << 4) | static_cast<uint32_t>(g_ascii_xdigit_value(c));
    }
    return rgb;
}

// ---- tags --------------------------------------------------------------------------------------

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;                                     // <b/>: opens and closes at once
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, decoded
    std::size_t end = 0;                                          // one past the '>'

    // The first of several equal names wins. The view points into this Tag and is valid only while
    // the tag lives.
    std::optional<std::string_view> attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return v;
        return std::nullopt;
    }
};

bool isNameChar(char c) {
    return isAsciiAlpha(c) || isAsciiDigit(c) || c == '-' || c == ':';
}

// Reads the tag starting at s[pos] == '<'. None when this '<' starts no tag: no letter after it,
// or no '>' closing it (an open quote runs to the end).
std::optional<Tag> scanTag(std::string_view s, std::size_t pos) {
    Tag tag;
    std::size_t i = pos + 1;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // Keeps "a < b" as text: a blank follows the sign, not a letter, so the caller writes the sign
    // out.
    if (i >= s.size() || !isAsciiAlpha(s[i]))
        return std::nullopt;
    const std::size_t nameStart = i;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    tag.name = lowered(s.substr(nameStart, i - nameStart));
    while (i < s.size()) {
        const char c = s[i];
        if (isSpace(c) || c == '/') {
            // Set anew at each blank or slash, so only a slash directly before the '>' counts.
            tag.selfClosing = c == '/' && i + 1 < s.size() && s[i + 1] == '>';
            ++i;
            continue;
        }
        if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
        const std::size_t keyStart = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/')
            ++i;
        if (i == keyStart) {  // a stray '=' or the like
            // Without this step the loop would stay on the same character forever.
            ++i;
            continue;
        }
        std::string key = lowered(s.substr(keyStart, i - keyStart));
        while (i < s.size() && isSpace(s[i]))
            ++i;
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && isSpace(s[i]))
                ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                // Only the same quote sign ends the value, so a '>' or the other kind of quote may
                // stand inside it.
                const std::size_t close = s.find(s[i], i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                value = decodeEntities(s.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                // A slash is part of an unquoted value, which keeps addresses whole. One right
                // before the '>' therefore goes to the value and does not make the tag
                // self-closing.
                while (i < s.size() && !isSpace(s[i]) && s[i] != '>')
                    ++i;
                value = decodeEntities(s.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return std::nullopt;
}

// ---- building runs -----------------------------------------------------------------------------

struct Look {
    bool bold = false;
    bool italic = false;
    std::optional<uint32_t> color;
    std::optional<std::string> href;
};

// Layout time grows with the square of the marks stacked on one letter: a page of nothing else
// would hold the frame for seconds. No script stacks more than a few on one letter, so the rest
// of a longer run is dropped. `text` is valid UTF-8; `before` marks end the text it follows.
std::string capMarks(std::string text, int before) {
    const auto firstWide = std::find_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (firstWide == text.end())
        return text;  // ASCII has no marks
    std::string out(text.begin(), firstWide);
    out.reserve(text.size());
    int marks = out.empty() ? before : 0;
    const char* end = text.data() + text.size();
    for (const char* at = text.data() + out.size(); at < end;) {
        const char* next = g_utf8_next_char(at);
        if (!g_unichar_ismark(g_utf8_get_char(at)))
            marks = 0;
        else if (++marks > kMaxCombiningMarks) {
            at = next;
            continue;
        }
        out.append(at, next);
        at = next;
    }
    return out;
}

// How many combining marks end `text` (valid UTF-8), counted back to the character they sit on.
int trailingMarks(const std::string& text) {
    int marks = 0;
    const char* begin = text.data();
    for (const char* at = begin + text.size(); at > begin;) {
        at = g_utf8_find_prev_char(begin, at);
        if (!at || !g_unichar_ismark(g_utf8_get_char(at)))
            break;
        ++marks;
    }
    return marks;
}

// The marks that end text `before` marks long, followed by `text`: a text of marks only adds to
// those before it.
int marksAfter(int before, const std::string& text) {
    const int tail = trailingMarks(text);
    const bool onlyMarks = tail == g_utf8_strlen(text.data(), static_cast<gssize>(text.size()));
    return onlyMarks ? before + tail : tail;
}

// Valid UTF-8 with line breaks made plain and control characters dropped (cleanText before its
// cap on combining marks, which a caller may carry over from the text before).
std::string cleanUncapped(std::string_view text) {
    // Control bytes are ASCII and never inside a multi-byte sequence, so they go first, bytewise;
    // that also keeps NUL out of the way of the UTF-8 repair.
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            plain.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if ((c >= 0x20 && c != 0x7F) || c == '\n' || c == '\t') {
            plain.push_back(static_cast<char>(c));
        }
    }
    if (!g_utf8_validate(plain.data(), static_cast<gssize>(plain.size()), nullptr)) {
        std::unique_ptr<gchar, decltype(&g_free)> valid(
            g_utf8_make_valid(plain.data(), static_cast<gssize>(plain.size())), &g_free);
        plain = valid.get();
    }
    return plain;
}

class RunBuilder {
  public:
    void append(std::string_view raw, const Look& look) {
        // The cap on marks runs on across tags: runs are laid out as one text.
        std::string text = capMarks(cleanUncapped(raw), m_marksAtEnd);
        if (text.empty())
            return;
        if (m_paragraphPending)
            breakParagraph(look);
        add(std::move(text), look);
    }
    // A paragraph starts on a fresh line; nothing is added at the very start or after a break.
    void breakParagraph(const Look& look) {
        m_paragraphPending = false;
        if (m_runs.empty() || m_runs.back().text.back() == '\n')
            return;
        add("\n", look);
    }
    // Closing a paragraph breaks the line only once more text follows.
    void endParagraph() { m_paragraphPending = true; }
    std::vector<TextRun> take() { return std::move(m_runs); }

  private:
    void add(std::string text, const Look& look) {
        m_marksAtEnd = marksAfter(m_marksAtEnd, text);
        if (!m_runs.empty()) {
            TextRun& last = m_runs.back();
            if (last.bold == look.bold && last.italic == look.italic && last.color == look.color &&
                last.href == look.href) {
                last.text += text;
                return;
            }
        }
        m_runs.push_back({std::move(text), look.bold, look.color, look.href, look.italic});
    }

    std::vector<TextRun> m_runs;
    bool m_paragraphPending = false;
    int m_marksAtEnd = 0;  // combining marks that end the runs so far
};

// An open element with the whole look from before it. Restoring that copy ends the element's
// effect and that of everything nested in it, so the looks need no counters.
struct OpenElement {
    std::string name;
    Look before;
};

// Drops what follows an opening <script> or <style> up to its closing tag (or to the end).
std::size_t skipRawText(std::string_view s, std::size_t from, std::string_view name) {
    const std::string closing = "</" + std::string(name);
    for (std::size_t at = findNoCase(s, closing, from); at != std::string_view::npos;
         at = findNoCase(s, closing, at + 1)) {
        const std::size_t after = at + closing.size();
        if (after < s.size() && isNameChar(s[after]))
            continue;  // </scripts> is not the end
        const std::size_t gt = s.find('>', after);
        // A closing tag that itself never ends drops the rest of the text.
        return gt == std::string_view::npos ? s.size() : gt + 1;
    }
    return s.size();
}

void applyOpen(const Tag& tag, Look& look, RunBuilder& out, std::vector<OpenElement>& open) {
    if (tag.name == "br") {
        // Goes through append, so a line break owed by a closed paragraph is written first.
        out.append("\n", look);
        return;
    }
    if (tag.name == "p") {
        out.breakParagraph(look);
    } else if (tag.name != "b" && tag.name != "i" && tag.name != "font" && tag.name != "a") {
        return;  // unknown: dropped, its text stays with the look around it
    }
    // Saved before the look changes below. An element without effect, such as a font with an
    // unusable colour, is saved as well, so its closing tag finds its own entry and not that of an
    // outer font.
    open.push_back({tag.name, look});
    if (tag.name == "b")
        look.bold = true;
    if (tag.name == "i")
        look.italic = true;
    if (tag.name == "font")
        if (const auto c = tag.attribute("color"))
            if (const auto rgb = parseColor(*c))
                look.color = rgb;
    if (tag.name == "a")
        look.href = safeWebAddress(tag.attribute("href").value_or(""));
}

void applyClose(const Tag& tag, Look& look, RunBuilder& out, std::vector<OpenElement>& open) {
    // A close tag that matches nothing open is ignored; one that matches closes what it holds too.
    const auto it = std::find_if(open.rbegin(), open.rend(),
                                 [&](const OpenElement& e) { return e.name == tag.name; });
    if (it == open.rend())
        return;
    // Read first, since the erase below destroys the entry. If an i is opened inside a b and the b
    // closes first, the look from before the b returns and both entries go; the later closing i
    // finds nothing and is ignored.
    look = it->before;
    // A reverse iterator's base() lies one past its element, so the step by next is needed to
    // erase the matched entry too.
    open.erase(std::next(it).base(), open.end());
    if (tag.name == "p")
        out.endParagraph();
}

std::string hexColor(uint32_t rgb) {
    char buf[8];
    // The mask holds the number to six digits, so '#', digits and terminator exactly fill the 8
    // bytes.
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
    return buf;
}

void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                if (attribute)
                    out += "&quot;";
                else
                    out += c;
                break;
            case '\n':
                // In text a newline becomes a br element, which parseRichText reads back as a
                // newline; inside an attribute the character stays as it is.
                if (attribute)
                    out += c;
                else
                    out += "<br/>";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::optional<std::string> safeWebAddress(std::string_view v) {
    while (!v.empty() && isSpace(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isSpace(v.back()))
        v.remove_suffix(1);
    // The scheme may be in any letter case. Everything else is refused, relative addresses
    // included.
    if (!startsWithNoCase(v, "http://") && !startsWithNoCase(v, "https://"))
        return std::nullopt;
    // A blank or control byte inside refuses the whole address; it is not cut out. The cast is
    // needed because, where char is signed, bytes from 0x80 up would be negative and fail this
    // test.
    for (const char c : v)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return std::nullopt;
    if (!g_utf8_validate(v.data(), static_cast<gssize>(v.size()), nullptr))
        return std::nullopt;
    return std::string(v);
}

std::string cleanText(std::string_view text) {
    return capMarks(cleanUncapped(text), 0);
}

void capCombiningMarks(std::vector<TextRun>& runs) {
    int before = 0;
    for (TextRun& run : runs) {
        run.text = capMarks(std::move(run.text), before);
        if (!run.text.empty())
            before = marksAfter(before, run.text);
    }
    std::erase_if(runs, [](const TextRun& run) { return run.text.empty(); });
}

std::vector<TextRun> parseRichText(std::string_view s) {
    RunBuilder out;
    Look look;
    std::vector<OpenElement> open;
    std::string text;  // text since the last tag, entities decoded
    // Has to run before a tag changes the look, because the gathered text belongs to the look from
    // before that tag.
    auto flush = [&] {
        out.append(text, look);
        text.clear();
    };
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '&') {
            // A decoded less-than sign goes straight into the text and is not examined as the
            // start of a tag, so escaped markup stays visible.
            if (const std::size_t n = decodeEntity(s, i, text)) {
                i += n;
                continue;
            }
        }
        if (c != '<') {
            text.push_back(c);
            ++i;
            continue;
        }
        if (s.substr(i).starts_with("<!--")) {
            flush();
            // The search starts after the opening four characters, so their own dashes cannot end
            // the comment. A comment that never ends drops the rest.
            const std::size_t end = s.find("-->", i + 4);
            i = end == std::string_view::npos ? s.size() : end + 3;
            continue;
        }
        if (i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '?')) {
            const std::size_t end = s.find('>', i);
            // Without a '>' the code falls through to scanTag, which finds no letter after the
            // sign, and the sign is kept as text.
            if (end != std::string_view::npos) {  // doctype or processing instruction: dropped
                flush();
                i = end + 1;
                continue;
            }
        }
        const std::optional<Tag> tag = scanTag(s, i);
        if (!tag) {
            // Only the sign itself is taken as text and reading goes on right after it, so a
            // proper tag further along is still found.
            text.push_back(c);
            ++i;
            continue;
        }
        flush();
        i = tag->end;
        if (tag->closing) {
            applyClose(*tag, look, out, open);
        } else if (tag->name == "script" || tag->name == "style") {
            // The matching closing tag is skipped along with the content, so these elements never
            // enter `open`.
            i = skipRawText(s, i, tag->name);
        } else if (!tag->selfClosing || tag->name == "br") {
            // A self-closed b, i, font, a or p would hold no text and is passed over; br acts in
            // either form.
            applyOpen(*tag, look, out, open);
        }
    }
    // Elements still open need no closing, as their looks are already part of the runs.
    flush();
    return out.take();
}

std::string richTextToMarkup(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        if (run.text.empty())
            continue;
        // Each run is wrapped on its own, from the outside in: link, colour, bold, italic. The
        // closing tags below must come in the reverse order, because applyClose also ends
        // everything nested in the element it matches.
        if (run.href) {
            out += "<a href=\"";
            appendEscaped(out, *run.href, true);
            out += "\">";
        }
        if (run.color)
            out += "<font color=\"" + hexColor(*run.color) + "\">";
        if (run.bold)
            out += "<b>";
        if (run.italic)
            out += "<i>";
        appendEscaped(out, run.text, false);
        if (run.italic)
            out += "</i>";
        if (run.bold)
            out += "</b>";
        if (run.color)
            out += "</font>";
        if (run.href)
            out += "</a>";
    }
    return out;
}

std::string toPangoMarkup(const std::vector<TextRun>& runs, std::optional<uint32_t> linkColor,
                          bool linkBold) {
    std::string out;
    for (const TextRun& run : runs) {
        // Pango accepts only valid UTF-8, so the text is cleaned here whatever built the runs.
        const std::string text = cleanText(run.text);
        if (text.empty())
            continue;
        std::unique_ptr<gchar, decltype(&g_free)> escaped(
            g_markup_escape_text(text.data(), static_cast<gssize>(text.size())), &g_free);
        // For a link, linkColor replaces the run's own colour; when none is given, the run keeps
        // its colour.
        std::optional<uint32_t> color = run.color;
        if (run.href && linkColor)
            color = linkColor;
        const bool bold = run.bold || (run.href && linkBold);
        const bool styled = bold || run.italic || color || run.href;
        if (!styled) {
            out += escaped.get();
            continue;
        }
        out += "<span";
        if (bold)
            out += " weight=\"bold\"";
        if (run.italic)
            out += " style=\"italic\"";
        if (color)
            out += " foreground=\"" + hexColor(*color) + "\"";
        // The address itself is not written, so the span only looks like a link; the address stays
        // in the run, which runAtByte can find.
        if (run.href)
            out += " underline=\"single\"";
        out += ">";
        out += escaped.get();
        out += "</span>";
    }
    return out;
}

std::string plainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs)
        out += run.text;
    return out;
}

std::vector<ByteRange> runByteRanges(const std::vector<TextRun>& runs) {
    std::vector<ByteRange> ranges;
    ranges.reserve(runs.size());
    std::size_t at = 0;
    for (const TextRun& run : runs) {
        // One range per run, empty ones included, so ranges[i] belongs to runs[i]. The end is
        // exclusive: "ab" and "cde" give 0 to 2 and 2 to 5, in bytes of plainText's result.
        ranges.push_back({at, at + run.text.size()});
        at += run.text.size();
    }
    return ranges;
}

const TextRun* runAtByte(const std::vector<TextRun>& runs, std::size_t index) {
    std::size_t at = 0;
    for (const TextRun& run : runs) {
        // With "ab" and "cde", index 1 finds the first run, 2 the second, and 5 gives nullptr. An
        // empty run is never found. The pointer leads into `runs` and holds only while that vector
        // is unchanged.
        if (index < at + run.text.size())
            return &run;
        at += run.text.size();
    }
    return nullptr;
}

}  // namespace rt
