/*
 * Checks the way rich text travels: markup is parsed into a list of styled runs, and the runs are
 * written back as canonical markup, as Pango markup or as plain text. The parser is covered by a
 * table of cases, the canonical form by parsing its own output again, and the Pango form by
 * letting Pango read it. Further tests tie byte positions in the plain text to runs, and check
 * that the limit on combining marks holds for bare strings, for markup and for runs built in code.
 */
#include "runtime/display/RichText.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <ostream>

namespace rt {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TextRun and not in the anonymous one below. Without it a failed comparison would not show runs
// in readable form.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << "{\"" << run.text << "\"" << (run.bold ? " bold" : "");
    // The colour is printed in hex as the markup writes it; `std::dec` then puts the stream back,
    // since the base would otherwise stick for later numbers.
    if (run.color)
        *os << " color=" << std::hex << *run.color << std::dec;
    if (run.href)
        *os << " href=" << *run.href;
    *os << "}";
}

namespace {

// These helpers set only what they name and leave the rest at TextRun's defaults, so a test's
// expected runs stay short.
TextRun plain(std::string text) {
    return {.text = std::move(text)};
}
TextRun bold(std::string text) {
    return {.text = std::move(text), .bold = true};
}
TextRun italic(std::string text) {
    return {.text = std::move(text), .italic = true};
}
// The colour is 0xRRGGBB, the same digits as in markup: "#FF8000" is 0xFF8000.
TextRun colored(std::string text, uint32_t rgb, bool isBold = false) {
    return {.text = std::move(text), .bold = isBold, .color = rgb};
}
// The values go by position as text, bold, colour and href, so this depends on the order of
// TextRun's members, as does the run spelt out in the "nesting" case. With no `rgb` the link has
// no colour of its own.
TextRun link(std::string text, std::string href, std::optional<uint32_t> rgb = std::nullopt) {
    return {std::move(text), false, rgb, std::move(href)};
}

struct ParseCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    const char* markup;
    // Neighbouring text of the same look is expected as one run: two fonts with unusable colours
    // give "rs", not "r" and "s". Empty markup gives an empty list, not one empty run.
    std::vector<TextRun> runs;
};

// Prints the name alone, so that GoogleTest does not fall back on dumping the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseRichText : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRichText, GivesTheExpectedRuns) {
    EXPECT_EQ(parseRichText(GetParam().markup), GetParam().runs) << GetParam().markup;
}

// Some rules behind the table: an inner style ends by restoring the outer one, and closing an
// outer tag closes those opened inside it, so in "closeOuterClosesInner" the `z` is plain. Dropped
// tags keep their text, except script and style, which lose their content too. Entities are
// decoded before a link's scheme is judged, so "&#106;avascript:" counts as "javascript:". A
// paragraph is set off by one line break from the text on either side, with none left at the end.
// A `<` that starts no complete tag stays as text.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseRichText,
    testing::Values(
        ParseCase{"plain", "Hello world", {plain("Hello world")}}, ParseCase{"empty", "", {}},
        ParseCase{"bold", "a <b>big</b> car", {plain("a "), bold("big"), plain(" car")}},
        ParseCase{"upperCaseTags",
                  "<B>x</B><FONT COLOR='#00ff00'>y</FONT>",
                  {bold("x"), colored("y", 0x00FF00)}},
        ParseCase{"color",
                  "<font color=\"#FF8000\">orange</font>!",
                  {colored("orange", 0xFF8000), plain("!")}},
        ParseCase{"badColorKeepsText",
                  "<font color=\"red\">r</font><font color=\"#12345\">s</font>",
                  {plain("rs")}},
        ParseCase{"link",
                  "see <a href=\"https://example.org/p?a=1&amp;b=2\">this</a>",
                  {plain("see "), link("this", "https://example.org/p?a=1&b=2")}},
        ParseCase{"nesting",
                  "<font color=\"#0000FF\">x<b>y<a href='http://a.b/'>z</a></b></font>w",
                  {colored("x", 0x0000FF),
                   colored("y", 0x0000FF, true),
                   {"z", true, 0x0000FF, "http://a.b/"},
                   plain("w")}},
        ParseCase{"innerColorWinsThenRestores",
                  "<font color=\"#FF0000\">a<font color=\"#00FF00\">b</font>c</font>",
                  {colored("a", 0xFF0000), colored("b", 0x00FF00), colored("c", 0xFF0000)}},
        ParseCase{"entities",
                  "&lt;b&gt; &amp; &quot;q&quot; &apos;s&apos; &#65;&#x42;&#X43;",
                  {plain("<b> & \"q\" 's' ABC")}},
        ParseCase{"numericEntityUtf8", "&#269;&#x1F697;", {plain("\u010D\U0001F697")}},
        ParseCase{"badEntitiesStayText",
                  "a & b &bogus; &#xZZ; &#0; &",
                  {plain("a & b &bogus; &#xZZ; \uFFFD &")}},
        ParseCase{"lineBreaks", "one<br>two<br/>three<BR />four", {plain("one\ntwo\nthree\nfour")}},
        ParseCase{"paragraphs", "<p>first</p><p>second</p>", {plain("first\nsecond")}},
        ParseCase{"paragraphAfterText", "intro<p>body</p>tail", {plain("intro\nbody\ntail")}},
        ParseCase{"carriageReturns", "a\r\nb\rc", {plain("a\nb\nc")}},
        ParseCase{"unknownTagsDropped",
                  "<i>it</i><u>u</u><textformat leading='2'>t</textformat><img src=x>",
                  {italic("it"), plain("ut")}},
        ParseCase{"scriptDropped",
                  "a<script type=\"text/javascript\">alert('<b>x</b>')</script>b",
                  {plain("ab")}},
        ParseCase{"styleDropped", "a<STYLE>b{color:red}</STYLE >c", {plain("ac")}},
        ParseCase{"unclosedScriptDropsRest", "safe<script>evil()", {plain("safe")}},
        ParseCase{
            "javascriptLinkDropped", "<a href=\"javascript:alert(1)\">click</a>", {plain("click")}},
        ParseCase{"hiddenSchemesDropped",
                  "<a href=\" JaVaScRiPt:x\">a</a><a href=\"&#106;avascript:x\">b</a>"
                  "<a href=\"data:text/html,x\">c</a><a href=\"http://a b\">d</a><a>e</a>",
                  {plain("abcde")}},
        ParseCase{"unclosedTagsEndWithText",
                  "<b>bold <font color=\"#FF0000\">red",
                  {bold("bold "), colored("red", 0xFF0000, true)}},
        ParseCase{"strayCloseIgnored", "a</b>b</font></a>c", {plain("abc")}},
        ParseCase{"closeOuterClosesInner",
                  "<b>x<font color=\"#FF0000\">y</b>z",
                  {bold("x"), colored("y", 0xFF0000, true), plain("z")}},
        ParseCase{"selfClosedStyleTagDoesNothing", "<b/>x", {plain("x")}},
        ParseCase{"lessThanWithoutTag", "1 < 2, 3<4, a <= b, <", {plain("1 < 2, 3<4, a <= b, <")}},
        ParseCase{"tagNeverClosed", "x <b unfinished", {plain("x <b unfinished")}},
        ParseCase{
            "quotedGreaterThan", "<a href=\"http://x/?q=>\">y</a>", {link("y", "http://x/?q=>")}},
        ParseCase{"commentsAndDeclarationsDropped",
                  "<!DOCTYPE html><?xml v?>a<!-- <b>no</b> -->b",
                  {plain("ab")}},
        ParseCase{"controlCharactersDropped", "a\x01\x7F\tb", {plain("a\tb")}},
        ParseCase{"invalidUtf8Repaired", "ok\xC3(", {plain("ok\uFFFD(")}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The canonical form has to be a fixed point: text that is read and stored again and again must
// not drift.
TEST(RichTextMarkup, CanonicalFormIsStableAcrossSetGetSet) {
    const char* inputs[] = {
        "Hello <B>big</B> <font color='#ff0000'>red</font> <a "
        "href=http://x.org/?a=1&amp;b=\"2\">go</a>",
        "<p>one</p><p><b>two &lt;three&gt;</b></p>line<br>break",
        "<font color=\"#00ff00\"><b><a href=\"https://a.b/\">all</a></b></font> &amp; &#269;",
        "<script>x</script><i>kept</i> 1 < 2",
    };
    for (const char* input : inputs) {
        const std::vector<TextRun> runs = parseRichText(input);
        const std::string once = richTextToMarkup(runs);
        // First the meaning survives (the same runs come back), then the spelling does (writing
        // them again gives the same bytes). The second check alone would pass even if the first
        // writing had lost a style.
        EXPECT_EQ(parseRichText(once), runs) << once;
        EXPECT_EQ(richTextToMarkup(parseRichText(once)), once);
    }
    // Shows what canonical means: lower-case tags, upper-case colour digits and quoted attributes.
    // The unquoted href runs up to the `>`, so the quotes around 2 belong to the address and come
    // back as `&quot;`.
    EXPECT_EQ(richTextToMarkup(parseRichText(inputs[0])),
              "Hello <b>big</b> <font color=\"#FF0000\">red</font> "
              "<a href=\"http://x.org/?a=1&amp;b=&quot;2&quot;\">go</a>");
    // A line break inside a run is written as a tag, and characters with a meaning in markup are
    // escaped.
    EXPECT_EQ(richTextToMarkup({plain("a\nb <c> & d")}), "a<br/>b &lt;c&gt; &amp; d");
}

// What Pango itself reads back from our markup: the text and the attributes it would apply.
struct PangoReading {
    std::string text;
    // Only the types are kept; the values and the ranges they cover are not compared.
    std::vector<PangoAttrType> attributes;
};

// Markup that Pango refuses fails the calling test and gives an empty reading, so the caller can
// go on with its own checks.
PangoReading readPangoMarkup(const std::string& markup) {
    PangoAttrList* list = nullptr;
    char* text = nullptr;
    GError* error = nullptr;
    // The length of -1 means the string ends at its null, and the 0 means no character marks an
    // accelerator. On success the text and the attribute list belong to this function; on failure
    // only `error` is set.
    const bool ok = pango_parse_markup(markup.c_str(), -1, 0, &list, &text, nullptr, &error);
    EXPECT_TRUE(ok) << (error ? error->message : "") << " in " << markup;
    PangoReading reading;
    if (error)
        g_error_free(error);
    // EXPECT_TRUE does not leave the function, and `text` is still null after a failed parse, so
    // it must not reach the string assignment below.
    if (!ok)
        return reading;
    reading.text = text;
    g_free(text);
    // Pango hands out a new list holding copies of the attributes. Each copy is destroyed in the
    // loop, the list's nodes are freed after it, and the attribute list itself is released
    // separately.
    GSList* attrs = pango_attr_list_get_attributes(list);
    for (GSList* a = attrs; a; a = a->next) {
        auto* attribute = static_cast<PangoAttribute*>(a->data);
        reading.attributes.push_back(attribute->klass->type);
        pango_attribute_destroy(attribute);
    }
    g_slist_free(attrs);
    pango_attr_list_unref(list);
    return reading;
}

TEST(RichTextPango, InjectedPangoMarkupStaysLiteralText) {
    const char* hostile = "<span foreground=\"red\" size=\"99999\">big</span> & <b>x</b>";
    // Reached through entities, the tags become text; Pango must show them, not apply them.
    const std::vector<TextRun> runs = parseRichText(
        "&lt;span foreground=\"red\" size=\"99999\"&gt;big&lt;/span&gt; &amp; "
        "&lt;b&gt;x&lt;/b&gt;");
    // If decoding went wrong, the checks below would be testing some other string, so the test
    // stops here.
    ASSERT_EQ(plainText(runs), hostile);
    const PangoReading fromParsed = readPangoMarkup(toPangoMarkup(runs));
    EXPECT_EQ(fromParsed.text, hostile);
    EXPECT_TRUE(fromParsed.attributes.empty());

    // Runs built by code get the same treatment, inside styled spans as well.
    const PangoReading fromCode = readPangoMarkup(toPangoMarkup({bold(hostile), plain("\x01<")}));
    // The control character is gone, while the `<` after it arrives as a plain character.
    EXPECT_EQ(fromCode.text, std::string(hostile) + "<");
    // The one weight attribute comes from the bold run itself; the colour and size written in the
    // text add none.
    EXPECT_EQ(fromCode.attributes, (std::vector<PangoAttrType>{PANGO_ATTR_WEIGHT}));
}

TEST(RichTextPango, StylesBecomePangoAttributesAndLinksTakeTheLinkColour) {
    const std::vector<TextRun> runs = {plain("a"), colored("b", 0x112233, true),
                                       link("c", "http://x/", 0x445566)};
    // With no link colour given, the link keeps its own 0x445566. The underline is what marks it
    // as a link either way.
    EXPECT_EQ(toPangoMarkup(runs),
              "a<span weight=\"bold\" foreground=\"#112233\">b</span>"
              "<span foreground=\"#445566\" underline=\"single\">c</span>");
    // A link colour passed in wins over the link's own, but leaves the coloured run that is not a
    // link alone.
    EXPECT_EQ(toPangoMarkup(runs, 0x0000EE),
              "a<span weight=\"bold\" foreground=\"#112233\">b</span>"
              "<span foreground=\"#0000EE\" underline=\"single\">c</span>");
    EXPECT_EQ(readPangoMarkup(toPangoMarkup(runs)).text, "abc");
    // The last argument makes links bold as well; the italic run beside the link stays at its
    // normal weight. A link without a colour takes the one passed in.
    EXPECT_EQ(toPangoMarkup({italic("i"), link("c", "http://x/")}, 0x00C26F, true),
              "<span style=\"italic\">i</span>"
              "<span weight=\"bold\" foreground=\"#00C26F\" underline=\"single\">c</span>");
}

TEST(RichTextRanges, ByteRangesAndRunLookupFollowThePlainText) {
    const std::vector<TextRun> runs = parseRichText("ab<a href=\"http://x/\">\u010Dd</a>e");
    ASSERT_EQ(plainText(runs), "ab\u010Dde");
    EXPECT_EQ(runByteRanges(runs), (std::vector<ByteRange>{{0, 2}, {2, 5}, {5, 6}}));
    EXPECT_EQ(runAtByte(runs, 1)->href, std::nullopt);
    // Byte 2 is both the end of the first range and the start of the second; it belongs to the run
    // that starts there.
    EXPECT_EQ(runAtByte(runs, 2)->href, "http://x/");
    EXPECT_EQ(runAtByte(runs, 4)->href, "http://x/");
    EXPECT_EQ(runAtByte(runs, 5)->text, "e");
    // The text is six bytes long, so 6 is just past the end and has no run.
    EXPECT_EQ(runAtByte(runs, 6), nullptr);
}

// Repeats whole strings, so a piece may be several characters and the calls can be nested. Zero
// times gives an empty string.
std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Marks stacked on one letter cost layout time by the square of their number; a run keeps its
// first sixteen, wherever the text comes from.
TEST(RichTextClean, RunsOfCombiningMarksKeepTheirFirstSixteen) {
    const std::string acute = "\u0301", ring = "\u030A", spacing = "\u0903";  // Mn, Mn, Mc
    const struct {
        const char* what;
        std::string text;
        std::string cleaned;
    } cases[] = {
        {"sixteen stay", "a" + repeated(acute, 16), "a" + repeated(acute, 16)},
        {"the seventeenth goes", "a" + repeated(acute, 17), "a" + repeated(acute, 16)},
        {"thousands on one letter", "e" + repeated(acute, 8000) + "!",
         "e" + repeated(acute, 16) + "!"},
        {"every letter has its own", repeated("o" + repeated(ring, 20), 3),
         repeated("o" + repeated(ring, 16), 3)},
        {"mixed kinds count together", "k" + repeated(acute + spacing, 10),
         "k" + repeated(acute + spacing, 8)},
        {"marks with nothing before them", repeated(acute, 30) + "x", repeated(acute, 16) + "x"},
        {"after bad bytes", "\xC3" + repeated(acute, 20), "\uFFFD" + repeated(acute, 16)},
        {"ordinary accents untouched", "\u010Dist\u00E1 auta", "\u010Dist\u00E1 auta"},
    };
    for (const auto& c : cases) {
        // The checks compare inside EXPECT_TRUE, so a failure prints no texts of thousands of
        // marks; this trace tells which case it was.
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(cleanText(c.text) == c.cleaned);
        // The cache and the page reach the text field as markup.
        EXPECT_TRUE(plainText(parseRichText(c.text)) == c.cleaned) << "through markup";
    }
}

// Runs are laid out as one text, so the count runs on across tags and looks.
TEST(RichTextClean, TheCapOnMarksRunsOnAcrossTags) {
    const std::string acute = "\u0301";
    // In "many tags" each round brings 5 + 1 marks, so the sixteenth falls in the third round (6 +
    // 6 + 4) and nothing is left of the others. In "unknown tags between" the pieces hold nine
    // each, and the second keeps seven. Only a new letter starts the count again, as the `b` does.
    const struct {
        const char* what;
        std::string markup;
        std::string plain;
    } cases[] = {
        {"a bold run after", "a" + repeated(acute, 10) + "<b>" + repeated(acute, 10) + "</b>",
         "a" + repeated(acute, 16)},
        {"many tags", "a" + repeated("<i>" + repeated(acute, 5) + "</i><b>" + acute + "</b>", 40),
         "a" + repeated(acute, 16)},
        {"unknown tags between", "a" + repeated(repeated(acute, 9) + "<u>", 5),
         "a" + repeated(acute, 16)},
        {"a new letter starts again", "a" + repeated(acute, 20) + "<b>b" + repeated(acute, 20),
         "a" + repeated(acute, 16) + "b" + repeated(acute, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto runs = parseRichText(c.markup);
        EXPECT_TRUE(plainText(runs) == c.plain);
        // Runs left empty by the cap have to be gone for this to hold, since markup has no text
        // from which to bring them back.
        EXPECT_TRUE(parseRichText(richTextToMarkup(runs)) == runs);
    }
    // Runs made in code, as a text field is given them.
    std::vector<TextRun> split{{.text = "a" + repeated(acute, 12)},
                               {.text = repeated(acute, 12), .bold = true},
                               {.text = repeated(acute, 12)}};
    // Works on the list in place and carries the count from run to run: the first keeps its 12
    // marks, the second 4, the third none.
    capCombiningMarks(split);
    EXPECT_TRUE(plainText(split) == "a" + repeated(acute, 16));
    // The third run held nothing but marks over the limit, so it is removed, not left behind
    // empty.
    EXPECT_EQ(split.size(), 2u);
}

}  // namespace
}  // namespace rt
