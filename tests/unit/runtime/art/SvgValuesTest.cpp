// Attribute value parsers of the SVG loader: colours, transforms, numbers, style declarations.
#include "runtime/art/SvgValues.h"

#include <gtest/gtest.h>

namespace rt::svg {
namespace {

TEST(SvgValues, Colors) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Short hex digits are doubled, so #f80 is FF8800. 50% of 255 is 127.5 and rounds up to 0x80.
    // Components out of range are clamped: 300 becomes 255 and -5 becomes 0. Names and hex digits
    // ignore case.
    const Case cases[] = {
        {"#f80", Color{0xFF8800, 1}},
        {"#3A7bD5", Color{0x3A7BD5, 1}},
        {" rgb(255, 0, 10) ", Color{0xFF000A, 1}},
        {"rgb(100%,50%,0%)", Color{0xFF8000, 1}},
        {"rgba(0,0,255,0.5)", Color{0x0000FF, 0.5}},
        {"rgb(300,-5,0)", Color{0xFF0000, 1}},
        {"navy", Color{0x000080, 1}},
        {"White", Color{0xFFFFFF, 1}},
        {"#12", std::nullopt},
        {"#ggg", std::nullopt},
        {"rgb(1,2)", std::nullopt},
        {"notacolour", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseColor(c.text), c.expected);
    }
}

TEST(SvgValues, TransformLists) {
    struct Case {
        const char* text;
        Point in, out;
    };
    // rotate(90 10 10) turns about (10,10): the offset (10,0) of the point becomes (0,10), giving
    // (10,20). For the matrix, x = 1 + 3 + 5 = 9 and y = 2 + 4 + 6 = 12.
    const Case cases[] = {
        {"translate(10)", {1, 2}, {11, 2}},
        {"translate(10, -5)", {1, 2}, {11, -3}},
        {"scale(2)", {1, 2}, {2, 4}},
        {"scale(2 3)", {1, 2}, {2, 6}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(90 10 10)", {20, 10}, {10, 20}},
        {"skewX(45)", {0, 10}, {10, 10}},
        {"skewY(45)", {10, 0}, {10, 10}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        // Lists apply right to left to a point: scale first, then translate.
        {"translate(10,0) scale(2)", {1, 0}, {12, 0}},
        {"scale(2),translate(10,0)", {1, 0}, {22, 0}},
        {"translate(1e1 .5)", {0, 0}, {10, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = parseTransform(c.text);
        ASSERT_TRUE(m.has_value());
        const Point p = m->apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9);
        EXPECT_NEAR(p.y, c.out.y, 1e-9);
    }
    // A wrong argument count is as bad as an unknown name or a missing bracket: there is no
    // partial result.
    for (const char* bad :
         {"translate(", "rotate(1 2)", "frobnicate(3)", "scale()", "matrix(1 2 3)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseTransform(bad).has_value());
    }
    // An empty list is valid and means identity, unlike a broken one.
    EXPECT_EQ(parseTransform(""), Matrix{});
}

TEST(SvgValues, NumbersLengthsAndStyle) {
    // A minus sign or a second decimal point starts a new number, so "3-4.5.5e1" is 3, -4.5 and 5.
    EXPECT_EQ(parseNumberList("1,2 3-4.5.5e1"), (std::vector<double>{1, 2, 3, -4.5, 5}));
    EXPECT_EQ(parseLength("10px", 0), 10);
    // The second argument is what percentages refer to: half of 80.
    EXPECT_EQ(parseLength("50%", 80), 40);
    EXPECT_EQ(parseLength("72pt", 0), 96);
    EXPECT_FALSE(parseLength("ten", 0));
    // Percentages are accepted, and results are clamped to 0..1.
    EXPECT_EQ(parseOpacity("150%"), 1.0);
    EXPECT_EQ(parseOpacity("-1"), 0.0);
    EXPECT_EQ(parseOpacity(".25"), 0.25);
    // Names are lower-cased, spaces and !important are stripped. An entry without a colon is
    // dropped, but one with an empty value is kept.
    const auto decls = parseStyleDeclarations(" Fill : red; stroke-width:2 !important;;bogus; x:");
    ASSERT_EQ(decls.size(), 3u);
    EXPECT_EQ(decls[0], (std::pair<std::string, std::string>{"fill", "red"}));
    EXPECT_EQ(decls[1], (std::pair<std::string, std::string>{"stroke-width", "2"}));
    EXPECT_EQ(decls[2], (std::pair<std::string, std::string>{"x", ""}));
}

}  // namespace
}  // namespace rt::svg
