#pragma once
// Rich text for text fields: a small, safe markup (bold, italic, colour, http(s) links, line and
// paragraph breaks, entities) parsed into styled runs, and written back out in one canonical form.
// Text from the network goes through here: nothing in it is ever executed or passed on as markup.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A stretch of text with one look. Line breaks are "\n" inside the text.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<uint32_t> color{};    // 0xRRGGBB; none: the field's own colour
    std::optional<std::string> href{};  // only ever an http:// or https:// address
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Only plain web addresses become links: http or https, no control characters or spaces that
// could hide another address, valid UTF-8. Surrounding spaces are trimmed. nullopt otherwise.
std::optional<std::string> safeWebAddress(std::string_view address);

// Reads `<b>`, `<i>`, `<font color="#RRGGBB">`, `<a href="http(s)://…">`, `<br>`, `<p>` and
// entities. Unknown tags are dropped and their text kept; `<script>` and `<style>` are dropped with
// their contents; other link schemes lose the link but keep the text; a `<` that starts no tag is
// text. Adjacent runs of the same look are merged and empty runs dropped.
std::vector<TextRun> parseRichText(std::string_view markup);

// The canonical markup of `runs`: each run wrapped as <a><font><b><i>text</i></b></font></a> as
// needed, line breaks as <br/>. parseRichText(richTextToMarkup(r)) gives back r for parsed runs.
std::string richTextToMarkup(const std::vector<TextRun>& runs);

// Pango markup with every piece of text escaped. Links are underlined and, when `linkColor` is
// given, drawn in it whatever their own colour; `linkBold` makes every link bold.
std::string toPangoMarkup(const std::vector<TextRun>& runs,
                          std::optional<uint32_t> linkColor = std::nullopt, bool linkBold = false);

// The text alone, as it is laid out.
std::string plainText(const std::vector<TextRun>& runs);

// The most combining marks kept in a row after one character; the rest of the row is dropped.
inline constexpr int kMaxCombiningMarks = 16;

// Text fit to show: valid UTF-8 (bad bytes become U+FFFD), "\r\n" and "\r" become "\n",
// control characters other than tab and newline are dropped, and a run of combining marks keeps
// its first kMaxCombiningMarks.
std::string cleanText(std::string_view text);
// Caps runs of combining marks across `runs` as they are laid out, one text: a run picks up the
// count where the one before it ended. Runs left empty are dropped. (parseRichText does so.)
void capCombiningMarks(std::vector<TextRun>& runs);

// Where each run lies in plainText(runs), as byte offsets [begin, end).
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const ByteRange&) const = default;
};
std::vector<ByteRange> runByteRanges(const std::vector<TextRun>& runs);

// The run that holds byte `index` of plainText(runs); nullptr past the end.
const TextRun* runAtByte(const std::vector<TextRun>& runs, std::size_t index);

}  // namespace rt
