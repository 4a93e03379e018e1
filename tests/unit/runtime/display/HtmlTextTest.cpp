/*
 * Checks how htmlToRichText turns HTML into runs of styled text. A table of short pages fixes
 * which markup becomes bold, italic, links, bullets or line breaks and which disappears, and a
 * round trip through richTextToMarkup and parseRichText checks that the result no longer changes.
 * The remaining tests feed it extreme input: deep nesting, stacked marks, too many bytes, broken
 * UTF-8 and nested entities. The function returns an optional, so each test asserts that it holds
 * a value before reading the runs.
 */
#include "runtime/display/HtmlText.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Fields not named in the initializer keep their defaults, so an expected run carries no style or
// address beyond what its helper sets.
TextRun plain(std::string text) {
    return {.text = std::move(text)};
}
TextRun bold(std::string text) {
    return {.text = std::move(text), .bold = true};
}
TextRun italic(std::string text) {
    return {.text = std::move(text), .italic = true};
}
TextRun link(std::string text, std::string href) {
    return {.text = std::move(text), .href = std::move(href)};
}

// One page and the complete list of runs it must give. The suite has no name generator, so the
// name shows only through PrintTo.
struct ReduceCase {
    const char* name;
    std::string html;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReduceCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ReduceCase& c, std::ostream* os) {
    *os << c.name;
}

class HtmlReduction : public ::testing::TestWithParam<ReduceCase> {};

// The lists are compared whole, so neighbouring pieces of one style must arrive merged into a
// single run.
TEST_P(HtmlReduction, KeepsOnlyTheSafeSubset) {
    const auto runs = htmlToRichText(GetParam().html);
    ASSERT_TRUE(runs.has_value());
    EXPECT_EQ(*runs, GetParam().runs) << richTextToMarkup(*runs);
}

// White space between two styles belongs to the run before it: "<b>b</b> <strong>s</strong>
// <i>i</i>" gives bold "b s " and then italic "i". The blank line between blocks instead opens the
// later run, as in "\n\nBody" after a heading.
INSTANTIATE_TEST_SUITE_P(
    HtmlText, HtmlReduction,
    ::testing::Values(
        ReduceCase{"paragraphs", "<p>One</p>\n  <p>Two</p>", {plain("One\n\nTwo")}},
        ReduceCase{"lineBreaks", "a<br>b<br/><br><br>c", {plain("a\nb\n\nc")}},
        ReduceCase{"headings", "<h1>Title</h1><p>Body</p>", {bold("Title"), plain("\n\nBody")}},
        ReduceCase{
            "bulletList", "<ul><li>one</li><li>two</li></ul>", {plain("\u2022 one\n\u2022 two")}},
        ReduceCase{"numberedList", "<p>x</p><ol><li>a<li>b</ol>", {plain("x\n\n1. a\n2. b")}},
        ReduceCase{"boldAndItalic",
                   "<b>b</b> <strong>s</strong> <i>i</i> <em>e</em>",
                   {bold("b s "), italic("i e")}},
        ReduceCase{"webLinks",
                   "see <a href=\" https://maker.example/p?a=1&amp;b=2 \">here</a>.",
                   {plain("see "), link("here", "https://maker.example/p?a=1&b=2"), plain(".")}},
        // The text field's own rule: an address with a space or a control character in it could
        // hide another one, and would not survive the cache (found by fuzzing).
        ReduceCase{"addressesWithSpacesKeepTheirText",
                   "<a href=\"http://a/b <!x\">x</a> <a href=\"https://a/\tb\">y</a>",
                   {plain("x y")}},
        ReduceCase{"otherLinksKeepTheirText",
                   "<a href=\"javascript:alert(1)\">x</a> <a href=\"file:///etc/passwd\">y</a>",
                   {plain("x y")}},
        ReduceCase{"scriptsStylesFormsImagesGo",
                   "<script>alert('x')</script><style>p{color:red}</style>"
                   "<form action=\"/post\"><input value=\"v\"><button>Send</button>f</form>"
                   "<img src=\"x.png\" alt=\"pic\"><iframe src=\"https://x\">i</iframe>"
                   "<svg><text>s</text></svg><noscript>n</noscript>Text",
                   {plain("Text")}},
        ReduceCase{
            "eventHandlersAreNotText", "<p onclick=\"steal()\" style=\"x\">Hi</p>", {plain("Hi")}},
        ReduceCase{"headDropped",
                   "<html><head><title>T</title><meta charset=\"latin1\"></head>"
                   "<body><div>B<span>C</span></div></body></html>",
                   {plain("BC")}},
        ReduceCase{"whiteSpaceCollapses", "  a \n\t b  <p>  c  </p>", {plain("a b\n\nc")}},
        ReduceCase{"characterReferences",
                   "&amp;&lt;&eacute;&#x263A;&nosuch;",
                   {plain("&<\u00E9\u263A&nosuch;")}},
        ReduceCase{"tableCellsApart",
                   "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
                   {plain("a b\n\nc")}},
        ReduceCase{"commentsGo", "a<!-- <b>hidden</b> -->b", {plain("ab")}}));

// The page mixes a heading, a link around italic text, a list, an entity and a line break, so a
// loss in either direction shows up as a difference between the two reductions.
TEST(HtmlText, WhatTheFieldGivesBackReducesToTheSame) {
    const std::string page =
        "<h2>Your data</h2><p>We keep <b>nothing</b>, see <a href=\"https://maker.example/\">"
        "<i>our page</i></a>.</p><ul><li>no ads &amp; tracking</li><li>two</li></ul>a<br>b";
    const auto first = htmlToRichText(page);
    ASSERT_TRUE(first);
    const std::string markup = richTextToMarkup(parseRichText(richTextToMarkup(*first)));
    const auto second = htmlToRichText(markup);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first) << markup;
}

class HostileHtml : public ::testing::Test {
  public:
    rt::testing::QuietTrace quiet;
};

// The loop opens 200,000 elements and closes none, so a call per level could exhaust the stack.
// Giving up with no text is accepted, but a damaged text is not.
TEST_F(HostileHtml, DeepNestingIsReadWithoutRecursion) {
    std::string page;
    for (int i = 0; i < 100000; ++i)
        page += "<div><b>";
    page += "deep";
    const auto runs = htmlToRichText(page);
    ASSERT_TRUE(runs);
    const std::string text = plainText(*runs);
    EXPECT_TRUE(text.empty() || text == "deep") << text.substr(0, 80);
}

// Marks written as entities, or split by tags, reach the page's text capped as typed ones do.
TEST_F(HostileHtml, StackedCombiningMarksAreCappedWhateverTheirSpelling) {
    std::string entities = "<p>a", tagged = "<p>e";
    for (int i = 0; i < 20000; ++i)
        entities += "&#769;";
    // Each mark sits in its own element and the style alternates, so the count has to carry on
    // across run boundaries.
    for (int i = 0; i < 2000; ++i)
        tagged += "<b>\u0301</b><i>\u0301</i>";
    for (const std::string& page : {entities, tagged}) {
        const auto runs = htmlToRichText(page);
        ASSERT_TRUE(runs);
        // One letter and sixteen marks of two bytes each.
        EXPECT_EQ(plainText(*runs).size(), 1u + 16 * 2);
    }
}

// A page this big gives no value at all, unlike text over maxTextBytes, which is cut.
TEST_F(HostileHtml, APageOverTheSizeLimitIsRefused) {
    const std::string page = "<p>" + std::string(10 * 1024 * 1024, 'x') + "</p>";
    EXPECT_FALSE(htmlToRichText(page));
}

TEST_F(HostileHtml, TextPastItsLimitIsLeftOut) {
    std::string page;
    for (int i = 0; i < 1000; ++i)
        page += "<p>word word word</p>";
    const auto runs = htmlToRichText(page, {.maxTextBytes = 100});
    ASSERT_TRUE(runs);
    EXPECT_LE(plainText(*runs).size(), 100u);
    // The lower bound rules out dropping too much. A paragraph is 14 bytes and a break 2, so six
    // whole paragraphs make 6 * 14 + 5 * 2 = 94, and a seventh would make 110.
    EXPECT_GT(plainText(*runs).size(), 80u);
}

TEST_F(HostileHtml, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The explicit length is needed because the literal contains a NUL, where a plain C string
    // would end. 0xC3 opens a two-byte sequence that "(" cannot continue, so "(" must survive as a
    // character of its own.
    const auto runs = htmlToRichText(std::string("<p>a\xFF\xC3(b\0c</p>", 13));
    ASSERT_TRUE(runs);
    const std::string text = plainText(*runs);
    EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr));
    EXPECT_EQ(text.front(), 'a');
    EXPECT_NE(text.find("\uFFFD"), std::string::npos);
    // Finding "(bc" shows that the NUL between b and c leaves nothing behind.
    EXPECT_NE(text.find("(bc"), std::string::npos);
}

TEST_F(HostileHtml, EntitiesDeclaredByThePageAreNotExpanded) {
    std::string page = "<!DOCTYPE html [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity refers ten times to the one before: a is 10 letters, b 100, and j would be
    // 10^10.
    for (char c = 'b'; c <= 'j'; ++c) {
        const char prev = static_cast<char>(c - 1);
        page += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            page += std::string("&") + prev + ";";
        page += "\">";
    }
    page += "]><p>&j;</p>";
    const auto runs = htmlToRichText(page);
    ASSERT_TRUE(runs);
    // The declarations may show as text, but no reference is replaced by its expansion.
    const std::string text = plainText(*runs);
    // The whole page is under 500 bytes, so even declarations shown as text stay below this. They
    // hold only ten a's in a row, so twenty would mean that a reference was expanded.
    EXPECT_LT(text.size(), 2000u);
    EXPECT_EQ(text.find("aaaaaaaaaaaaaaaaaaaa"), std::string::npos);
}

// Empty input is a success with no runs, distinct from the missing value of a refused page.
TEST(HtmlText, AnEmptyPageIsNoText) {
    const auto runs = htmlToRichText("");
    ASSERT_TRUE(runs);
    EXPECT_TRUE(runs->empty());
}

}  // namespace
}  // namespace rt
