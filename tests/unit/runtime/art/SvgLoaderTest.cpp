// The SVG loader: document structure (ids, merged runs, groups), styles, gradients, and hostile or
// broken input.
#include "runtime/art/SvgLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"
#include "runtime/render/GraphicsPainter.h"

namespace rt {
namespace {

// Puts a fragment inside a complete SVG document. The xlink prefix is declared here because bodies
// that use xlink:href need it to be well-formed XML. With the default attributes there is no
// viewBox, so body coordinates are pixels and percentages resolve against 100, which makes 25%
// equal to 25. Passing rootAttrs replaces the size altogether, so such a test must state its own.
std::string wrap(std::string_view body,
                 std::string_view rootAttrs = R"~(width="100" height="100")~") {
    return std::string(
               R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )~") +
           std::string(rootAttrs) + ">" + std::string(body) + "</svg>";
}

// The trace log is shared by the whole process, so it is cleared before each test. Without that,
// traceLines() would also count messages left by earlier tests.
class SvgLoader : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    void SetUp() override { clearTraceLog(); }

    // Parses a fragment that is expected to be valid. A fatal ASSERT cannot be used in a function
    // that returns a value, so a failure is recorded with the log text and an empty document is
    // returned. The calling test then goes on and fails on its own checks.
    ArtDocument load(std::string_view body) {
        auto doc = loadSvgString(wrap(body), "test.svg");
        EXPECT_TRUE(doc.has_value()) << traceLog();
        return doc.value_or(ArtDocument{});
    }
    // The one merged anonymous leaf under the root.
    const GraphicsData& onlyDrawing(const ArtDocument& doc) {
        // Static because the function returns a reference: a local would be gone by the time the
        // caller reads it. On the normal path the reference points into doc, so callers keep the
        // document in a named variable for as long as they use the drawing.
        static const GraphicsData empty;
        EXPECT_EQ(doc.root.children.size(), 1u);
        if (doc.root.children.size() != 1 || !doc.root.children[0].graphics)
            return empty;
        return *doc.root.children[0].graphics;
    }
    // Counts newline characters, so it relies on each message ending with one.
    int traceLines() const {
        const std::string& log = traceLog();
        return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
    }
};

// Checks each shape by its box and by two points, one that must hit and one that must miss. Many
// of the missing points lie inside the box, so a loader that produced plain rectangles would fail.
TEST_F(SvgLoader, EachShapeElementGivesItsOutline) {
    struct Case {
        const char* svg;
        Rect bounds;  // fill and stroke
        Point in, out;
    };
    // The corner rows depend on how a single radius is completed. With only ry="100", rx takes the
    // same value, then each is cut to half its side, giving 20 by 10. The point (3, 3) is then
    // outside, as (17/20)² + (7/10)² is about 1.21. Were rx cut to 10 as well, that point would be
    // inside. The polyline box reaches x 51 and y -1 because the 2 wide stroke has a mitred corner
    // at (50, 0).
    const Case cases[] = {
        {R"~(<rect x="10" y="20" width="30" height="40"/>)~", {10, 20, 30, 40}, {11, 21}, {9, 21}},
        {R"~(<rect x="0" y="0" width="40" height="20" rx="8"/>)~", {0, 0, 40, 20}, {8, 1}, {1, 1}},
        {R"~(<rect x="0" y="0" width="40" height="20" ry="100"/>)~",
         {0, 0, 40, 20},
         {20, 1},
         {3, 3}},
        {R"~(<circle cx="50" cy="50" r="10"/>)~", {40, 40, 20, 20}, {50, 41}, {42, 42}},
        {R"~(<ellipse cx="50" cy="50" rx="20" ry="10"/>)~", {30, 40, 40, 20}, {31, 50}, {32, 42}},
        {R"~(<line x1="0" y1="10" x2="50" y2="10" stroke="#000" stroke-width="4"/>)~",
         {0, 8, 50, 4},
         {25, 11.5},
         {25, 12.5}},
        {R"~(<polyline points="0,0 50,0 50,50" fill="none" stroke="red" stroke-width="2"/>)~",
         {0, -1, 51, 51},
         {50, 25},
         {25, 25}},
        {R"~(<polygon points="0,0 50,0 50,50"/>)~", {0, 0, 50, 50}, {40, 10}, {10, 40}},
        {R"~(<path d="M0 0 H50 V50 Z"/>)~", {0, 0, 50, 50}, {40, 10}, {10, 40}},
        {R"~(<rect x="0" y="0" width="50%" height="25%"/>)~", {0, 0, 50, 25}, {49, 24}, {51, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const ArtDocument doc = load(c.svg);
        const GraphicsData& g = onlyDrawing(doc);
        // The tolerance below leaves room for round shapes being approximated by curves.
        const Rect b = graphicsBounds(g);
        EXPECT_NEAR(b.x, c.bounds.x, 0.05);
        EXPECT_NEAR(b.y, c.bounds.y, 0.05);
        EXPECT_NEAR(b.width, c.bounds.width, 0.05);
        EXPECT_NEAR(b.height, c.bounds.height, 0.05);
        EXPECT_TRUE(graphicsHitTest(g, c.in.x, c.in.y));
        EXPECT_FALSE(graphicsHitTest(g, c.out.x, c.out.y));
    }
}

// These are valid documents with nothing to show: empty sizes, too few points, no paint, hidden
// elements, and content that is not drawn, such as text, defs and foreign elements. A child of a
// dropped element is dropped with it, and no empty node is left in the tree.
TEST_F(SvgLoader, ShapesThatDrawNothingAreDropped) {
    for (const char* svg :
         {R"~(<rect width="0" height="10"/>)~", R"~(<circle r="-1"/>)~",
          R"~(<polygon points="1 2"/>)~", R"~(<path d="M1 1"/>)~",
          R"~(<rect width="10" height="10" fill="none"/>)~",
          R"~(<rect width="10" height="10" display="none"/>)~",
          R"~(<g style="display:none"><rect width="10" height="10"/></g>)~",
          R"~(<rect width="10" height="10" visibility="hidden"/>)~",
          R"~(<text x="1" y="1">label</text><defs><rect width="5" height="5"/></defs>)~",
          R"~(<foo:bar xmlns:foo="urn:x"><rect width="5" height="5"/></foo:bar>)~"}) {
        SCOPED_TRACE(svg);
        EXPECT_TRUE(load(svg).root.children.empty());
    }
    // The log is cleared only in SetUp, so this one check covers the whole loop: dropping such
    // shapes is normal and must not be reported.
    EXPECT_EQ(traceLines(), 0);
}

// Covers the order in which a style value is chosen: the style attribute first, then the plain
// attribute, then the value inherited from the parent group.
TEST_F(SvgLoader, StylesFromAttributesStyleAndParents) {
    const ArtDocument doc = load(R"~(
      <g fill="#00f" stroke="red" stroke-width="3" stroke-linecap="round" stroke-linejoin="bevel"
         stroke-miterlimit="7" fill-rule="evenodd" fill-opacity="0.5">
        <rect width="10" height="10"/>
        <rect width="10" height="10" fill="#0f0" style="fill:#123456;stroke:none"/>
        <g style="stroke-width:5;stroke-opacity:0.25;color:#abcdef">
          <rect width="10" height="10" fill="currentColor" stroke-linecap="square"/>
        </g>
        <rect width="10" height="10" style="fill:url(#nothing) #f0f"/>
      </g>)~");
    const auto& items = onlyDrawing(doc).items;
    // All four rects share one leaf, including the one in the inner group, because a group that
    // only sets inherited styles does not become a node.
    ASSERT_EQ(items.size(), 4u);
    ASSERT_TRUE(items[0].fill && items[0].stroke);
    // The fill-opacity of the outer group ends up as the alpha of the fill colour. The stroke has
    // its own opacity and stays at 1.
    EXPECT_EQ(items[0].fill->color, (Color{0x0000FF, 0.5}));
    EXPECT_EQ(items[0].fillRule, FillRule::EvenOdd);
    EXPECT_EQ(items[0].stroke->paint.color, (Color{0xFF0000, 1}));
    EXPECT_EQ(items[0].stroke->width, 3);
    EXPECT_EQ(items[0].stroke->cap, LineCap::Round);
    EXPECT_EQ(items[0].stroke->join, LineJoin::Bevel);
    EXPECT_EQ(items[0].stroke->miterLimit, 7);
    // style="..." wins over the attribute.
    EXPECT_EQ(items[1].fill->color.rgb, 0x123456u);
    EXPECT_FALSE(items[1].stroke);
    // currentColor takes the color property set on the inner group, while the 0.5 alpha still
    // comes from fill-opacity two levels up.
    EXPECT_EQ(items[2].fill->color, (Color{0xABCDEF, 0.5}));
    // The inner group overrides the inherited width of 3, and the rect's own linecap overrides the
    // inherited round one.
    EXPECT_EQ(items[2].stroke->width, 5);
    EXPECT_EQ(items[2].stroke->paint.color.alpha, 0.25);
    EXPECT_EQ(items[2].stroke->cap, LineCap::Square);
    EXPECT_EQ(items[3].fill->color.rgb, 0xFF00FFu);  // fallback of an unknown url
}

// An id is what makes an element addressable, so it gets a node of its own and ends the current
// run of anonymous shapes. Here that gives four children: rect and circle, wheel, three rects,
// light.
TEST_F(SvgLoader, IdsBecomeNodesAndAnonymousRunsMerge) {
    const ArtDocument doc = load(R"~(
      <rect width="1" height="1"/><circle r="1"/>
      <g id="wheel" transform="translate(5 6)"><rect width="2" height="2"/><rect id="hub" width="1" height="1"/></g>
      <rect width="3" height="3"/>
      <g><rect width="4" height="4"/><g fill="red"><rect width="5" height="5"/></g></g>
      <ellipse id="light" cx="1" cy="1" rx="1" ry="1" transform="scale(2)"/>)~");
    const auto& kids = doc.root.children;
    ASSERT_EQ(kids.size(), 4u);
    ASSERT_TRUE(kids[0].id.empty() && kids[0].graphics);
    EXPECT_EQ(kids[0].graphics->items.size(), 2u);
    EXPECT_EQ(kids[1].id, "wheel");
    EXPECT_EQ(kids[1].transform, Matrix::translation(5, 6));
    // A group node holds no drawing itself. Its anonymous rect goes into a child leaf placed
    // before hub, so the drawing order is kept.
    EXPECT_FALSE(kids[1].graphics);
    ASSERT_EQ(kids[1].children.size(), 2u);
    EXPECT_EQ(kids[1].children[1].id, "hub");
    ASSERT_TRUE(kids[1].children[1].graphics);
    // Plain groups do not break a run: three rects in one leaf, in document order.
    ASSERT_TRUE(kids[2].graphics);
    ASSERT_EQ(kids[2].graphics->items.size(), 3u);
    EXPECT_EQ(kids[2].graphics->items[2].fill->color.rgb, 0xFF0000u);
    EXPECT_EQ(kids[3].id, "light");
    // This transform stays on the node because the element has an id. On an anonymous shape a
    // uniform scale would go into the points instead.
    EXPECT_EQ(kids[3].transform, Matrix::scaling(2, 2));

    // Compares addresses: the search goes down through the levels and returns the node inside the
    // tree, not a copy, so the result lives only as long as the document.
    EXPECT_EQ(findArtNode(doc.root, "hub"), &kids[1].children[1]);
    EXPECT_EQ(findArtNode(doc.root, "light"), &kids[3]);
    EXPECT_EQ(findArtNode(doc.root, "nope"), nullptr);
    // Anonymous leaves have an empty id, so an empty name must not match the first of them.
    EXPECT_EQ(findArtNode(doc.root, ""), nullptr);
}

// Decides which groups can be dissolved into the surrounding run and which must stay as nodes. The
// first two groups dissolve and share one leaf, so five elements give four children.
TEST_F(SvgLoader, GroupTransformsAndOpacity) {
    const ArtDocument doc = load(R"~(
      <g transform="translate(10 0) rotate(90)"><rect width="10" height="2" stroke="#000" stroke-width="1"/></g>
      <g transform="scale(2)"><rect width="10" height="2" stroke="#000" stroke-width="1"/></g>
      <g transform="scale(2 1)"><rect width="10" height="2"/></g>
      <g opacity="0.5"><rect width="1" height="1"/><rect width="2" height="2"/></g>
      <rect width="1" height="1" fill="#f00" opacity="0.5"/>)~");
    const auto& kids = doc.root.children;
    ASSERT_EQ(kids.size(), 4u);
    // Similarity transforms are baked into the points (strokes scaled with them).
    ASSERT_TRUE(kids[0].graphics);
    ASSERT_EQ(kids[0].graphics->items.size(), 2u);
    // The transform sends (x, y) to (10 - y, x), so the 10 by 2 rect covers x 8 to 10 and y 0 to
    // 10. Half of the 1 px stroke on each side makes that x 7.5 to 10.5, a width of 3, and a
    // height of 11.
    const Rect rotated = graphicsBounds(GraphicsData{{kids[0].graphics->items[0]}});
    EXPECT_NEAR(rotated.x, 7.5, 1e-6);
    EXPECT_NEAR(rotated.width, 3, 1e-6);
    EXPECT_NEAR(rotated.height, 11, 1e-6);
    // The stroke width of 1 is multiplied by the same factor of 2 as the points, since no node
    // remains to scale it.
    EXPECT_DOUBLE_EQ(kids[0].graphics->items[1].stroke->width, 2);
    // A non-uniform scale would distort strokes: it stays on a node.
    EXPECT_EQ(kids[1].transform, Matrix::scaling(2, 1));
    ASSERT_EQ(kids[1].children.size(), 1u);
    // Group opacity stays on the group (the overlap must not show through).
    EXPECT_EQ(kids[2].opacity, 0.5);
    ASSERT_EQ(kids[2].children.size(), 1u);
    EXPECT_EQ(kids[2].children[0].graphics->items.size(), 2u);
    // A shape with one paint takes its opacity into the paint and joins the run; with two it
    // cannot.
    ASSERT_TRUE(kids[3].graphics);
    EXPECT_EQ(kids[3].graphics->items.size(), 1u);
    EXPECT_EQ(kids[3].graphics->items[0].fill->color.alpha, 0.5);
}

// A stroke is centred on the outline, so its inner half covers the fill. With 0.5 put into each
// paint the fill would show through there, so the shape has to be blended as a whole on a node.
TEST_F(SvgLoader, OpacityOnAShapeWithFillAndStrokeBecomesANode) {
    const ArtDocument doc =
        load(R"~(<rect width="1" height="1" fill="#f00" stroke="#000" opacity="0.5"/>)~");
    ASSERT_EQ(doc.root.children.size(), 1u);
    EXPECT_EQ(doc.root.children[0].opacity, 0.5);
    // The paint must stay opaque, or the opacity would be applied twice.
    EXPECT_EQ(doc.root.children[0].graphics->items[0].fill->color.alpha, 1);
}

// The mapping from viewBox to viewport is held in the root node's transform, while the document's
// width and height give the viewport in pixels.
TEST_F(SvgLoader, ViewBoxMapsOntoTheViewport) {
    struct Case {
        const char* attrs;
        Point in, out;
        double width, height;
    };
    // In the first row 200 / 100 gives a scale of 2, so (10, 10) lands on (20, 20). In the centred
    // row the factors are 2 and 1. The smaller is used, which leaves 100 px of width, half of it
    // on the left, so x 0 becomes 50. Without a width and height the viewBox supplies the size.
    // Physical units count 96 px to the inch.
    const Case cases[] = {
        {R"~(width="200" height="100" viewBox="0 0 100 50")~", {10, 10}, {20, 20}, 200, 100},
        {R"~(width="100" height="100" viewBox="-50 -50 100 100")~", {0, 0}, {50, 50}, 100, 100},
        // meet: scaled by the smaller factor and centred.
        {R"~(width="200" height="100" viewBox="0 0 100 100")~", {0, 0}, {50, 0}, 200, 100},
        {R"~(width="200" height="100" viewBox="0 0 100 100" preserveAspectRatio="xMinYMin")~",
         {0, 0},
         {0, 0},
         200,
         100},
        {R"~(width="200" height="100" viewBox="0 0 100 100" preserveAspectRatio="none")~",
         {100, 100},
         {200, 100},
         200,
         100},
        {R"~(viewBox="0 0 30 40")~", {30, 40}, {30, 40}, 30, 40},
        {R"~(width="50mm" height="1in")~", {1, 1}, {1, 1}, 50 * 96 / 25.4, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto doc = loadSvgString(wrap("", c.attrs), "vb.svg");
        ASSERT_TRUE(doc);
        const Point p = doc->root.transform.apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9);
        EXPECT_NEAR(p.y, c.out.y, 1e-9);
        EXPECT_NEAR(doc->width, c.width, 1e-9);
        EXPECT_NEAR(doc->height, c.height, 1e-9);
    }
    auto doc =
        loadSvgString(wrap("", R"~(id="car" width="10" height="10" viewBox="1 2 3 4")~"), "x");
    ASSERT_TRUE(doc);
    // The viewBox is kept as written, not scaled to the 10 by 10 viewport.
    EXPECT_EQ(doc->viewBox, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(doc->root.id, "car");
}

// The gradients form a chain: user refers to box, which refers to stops. Whatever a gradient does
// not set itself is taken from the one it refers to, so the stops and spread method are written
// only once.
TEST_F(SvgLoader, GradientsInBothUnitModes) {
    const ArtDocument doc = load(R"~(
      <defs>
        <linearGradient id="stops" spreadMethod="reflect">
          <stop offset="0" stop-color="#f00"/>
          <stop offset="40%" style="stop-color:#0f0;stop-opacity:.5"/>
          <stop offset="0.2" stop-color="#00f"/>
        </linearGradient>
        <linearGradient id="box" xlink:href="#stops" x1="0" y1="0" x2="1" y2="0"/>
        <linearGradient id="user" href="#box" gradientUnits="userSpaceOnUse" x1="5" x2="25%"
                        gradientTransform="rotate(90)"/>
        <radialGradient id="round" xlink:href="#stops" fx="0.25"/>
        <linearGradient id="one"><stop offset="1" stop-color="#345" stop-opacity="0.5"/></linearGradient>
        <linearGradient id="none"/>
        <linearGradient id="loopA" href="#loopB"/><linearGradient id="loopB" href="#loopA"/>
      </defs>
      <rect x="10" y="20" width="100" height="50" fill="url(#box)" fill-opacity="0.5"/>
      <rect x="10" y="20" width="100" height="50" fill="url(#user)"/>
      <rect x="10" y="20" width="100" height="50" fill="url(#round)"/>
      <rect x="10" y="20" width="100" height="50" fill="url(#one)"/>
      <rect x="10" y="20" width="100" height="50" fill="url(#none)" stroke="url(#loopA)"/>
      <line x1="0" y1="0" x2="10" y2="0" stroke="url(#box)"/>)~");
    const auto& items = onlyDrawing(doc).items;
    // Six shapes are written but four are drawn. The last rect has no usable fill or stroke, and
    // the line's box has no height for box units to map onto.
    ASSERT_EQ(items.size(), 4u);

    const Gradient& box = *items[0].fill->gradient;
    // The shape's fill-opacity stays on the paint's colour and is not multiplied into the stops.
    EXPECT_EQ(items[0].fill->color.alpha, 0.5);
    EXPECT_EQ(box.kind, GradientKind::Linear);
    EXPECT_EQ(box.spread, SpreadMethod::Reflect);
    ASSERT_EQ(box.stops.size(), 3u);
    EXPECT_EQ(box.stops[1], (GradientStop{0.4, {0x00FF00, 0.5}}));
    EXPECT_EQ(box.stops[2].offset, 0.4);  // offsets never go back
    // Bounding-box units: (0,0) and (1,1) are the box corners.
    EXPECT_EQ(box.transform.apply({0, 0}), (Point{10, 20}));
    EXPECT_EQ(box.transform.apply({1, 1}), (Point{110, 70}));

    const Gradient& user = *items[1].fill->gradient;
    EXPECT_EQ(user.x1, 5);
    EXPECT_EQ(user.x2, 25);  // 25% of the 100 px viewport
    EXPECT_EQ(user.stops.size(), 3u);
    // User space units need no box mapping, so the transform is only the gradientTransform. The
    // comparison is approximate because the cosine of 90 degrees is not exactly zero in floating
    // point.
    const Point turned = user.transform.apply({1, 0});
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);

    const Gradient& round = *items[2].fill->gradient;
    // Stops can be borrowed from a linear gradient without taking over its kind. Centre and radius
    // fall back to one half, and the missing fy follows cy.
    EXPECT_EQ(round.kind, GradientKind::Radial);
    EXPECT_EQ(round.cx, 0.5);
    EXPECT_EQ(round.r, 0.5);
    EXPECT_EQ(round.fx, 0.25);
    EXPECT_EQ(round.fy, 0.5);

    // One stop is a solid colour.
    EXPECT_FALSE(items[3].fill->gradient);
    EXPECT_EQ(items[3].fill->color, (Color{0x334455, 0.5}));
    // The stopless gradient, the reference loop and the flat line's empty box paint nothing.
}

// When a group's transform is baked into the points, a gradient in user space must move with them.
// Otherwise it would still run from x 0 to 10 while the rect sits at 100 to 110. The gradient is
// defined outside defs here and must still add no node.
TEST_F(SvgLoader, GradientsFollowFlattenedTransforms) {
    const ArtDocument doc = load(R"~(
      <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="10">
        <stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/>
      </linearGradient>
      <g transform="translate(100 0)"><rect width="10" height="10" fill="url(#g)"/></g>)~");
    const auto& item = onlyDrawing(doc).items.at(0);
    EXPECT_EQ(item.commands[0].p[0], (Point{100, 0}));
    EXPECT_EQ(item.fill->gradient->transform.apply({0, 0}), (Point{100, 0}));
}

// Covers empty text, plain text, a mismatched tag, a missing end tag, a wrong root element and a
// control character. Each must give no document at all, not a partial one.
TEST_F(SvgLoader, MalformedInputGivesOneLineAndNothing) {
    const char* cases[] = {
        "",
        "not xml at all",
        R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/>)~",
        R"~(<html><body/></html>)~",
        "<svg\x01/>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        clearTraceLog();
        EXPECT_FALSE(loadSvgString(text, "broken.svg").has_value());
        // However many faults one text has, the log gets a single line, and that line must name
        // the source so the broken asset can be found.
        EXPECT_EQ(traceLines(), 1);
        EXPECT_NE(traceLog().find("broken.svg"), std::string::npos);
    }
    clearTraceLog();
    // A file that cannot be opened follows the same rule as broken text.
    EXPECT_FALSE(loadSvgFile("/nonexistent/dir/art.svg").has_value());
    EXPECT_EQ(traceLines(), 1);
}

// Unlike broken XML, a bad attribute value does not reject the document. The value is passed over
// and the shape is still drawn.
TEST_F(SvgLoader, GarbageValuesAreIgnored) {
    const ArtDocument doc = load(R"~(
      <rect x="a" y="1e999" width="10" height="10" rx="-3" transform="rotate(" fill="#zzz"
            stroke-width="-2" opacity="x" style="fill-rule:weird;:;;stroke"/>
      <polygon points="0,0 10 0 10,10 5"/>
      <path d="M0 0 L10 0 L10"/>)~");
    const auto& items = onlyDrawing(doc).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].fill->color.rgb, 0u);  // the default black
    // The move and the first line are kept, and the incomplete last pair ends the path.
    EXPECT_EQ(items[2].commands.size(), 2u);
    EXPECT_EQ(traceLines(), 1);  // the broken path data
}

TEST_F(SvgLoader, EntitiesAreNotExpanded) {
    // Nine levels of ten: fully expanded it would be 10^9 copies.
    std::string laughs = R"~(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY lol0 "lol">)~";
    // Each level refers ten times to the level before it, so the text stays small while its full
    // expansion grows tenfold per level.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&lol" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += R"~(]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)~";
    // Referenced from an attribute and from content.
    for (const char* body : {R"~(<rect id="a&lol9;" width="1" height="1"/></svg>)~",
                             R"~(<rect id="a" width="1" height="1"/><text>&lol9;</text></svg>)~"}) {
        SCOPED_TRACE(body);
        clearTraceLog();
        auto doc = loadSvgString(laughs + body, "laughs.svg");
        // Both outcomes are accepted, since a parser may refuse the document or drop the
        // reference. What matters is that the entity is not expanded.
        if (doc) {
            // Parsed: the reference contributes nothing.
            ASSERT_EQ(doc->root.children.size(), 1u);
            EXPECT_EQ(doc->root.children[0].id, "a");
        } else {
            EXPECT_EQ(traceLines(), 1);
        }
        // An error message must not carry the expanded text either.
        EXPECT_LT(traceLog().size(), 1000u);
    }
}

// The entity points to a file holding a valid rect with a known id. If the loader read the file, a
// node named leak would appear in the tree.
TEST_F(SvgLoader, ExternalEntitiesAreNotRead) {
    // Must be a writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/svgent-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::filesystem::path secret = std::filesystem::path(dir) / "secret.xml";
    std::ofstream(secret)
        << R"~(<rect xmlns="http://www.w3.org/2000/svg" id="leak" width="5" height="5"/>)~";
    const std::string text = R"~(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file://)~" +
                             secret.string() +
                             R"~(">)~"
                             R"~(<!ENTITY pw SYSTEM "file:///etc/passwd">]>)~"
                             R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)~"
                             R"~(&x;<g id="after">&pw;</g></svg>)~";
    auto doc = loadSvgString(text, "external.svg");
    // Removed before the checks, as a failing ASSERT leaves the test at once and would leave the
    // directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(doc.has_value()) << traceLog();
    EXPECT_EQ(findArtNode(doc->root, "leak"), nullptr);
    // Shows that parsing went on past the unread entity. The group draws nothing but still has a
    // node because of its id.
    ASSERT_NE(findArtNode(doc->root, "after"), nullptr);
    EXPECT_EQ(traceLog().find("root:"), std::string::npos);
}

TEST_F(SvgLoader, LoadsFixtureFiles) {
    const std::filesystem::path dir = std::filesystem::path(SUDROVAN_TEST_DATA) / "svg";
    // transforms.svg names the SVG 1.1 DTD by URL, as editors write it: it must not be fetched.
    for (const char* name : {"shapes.svg", "gradients.svg", "opacity.svg", "transforms.svg"}) {
        SCOPED_TRACE(name);
        auto doc = loadSvgFile(dir / name);
        ASSERT_TRUE(doc.has_value());
        EXPECT_FALSE(doc->root.children.empty());
    }
    auto shapes = loadSvgFile(dir / "shapes.svg");
    ASSERT_TRUE(shapes);
    const ArtNode* rounded = findArtNode(shapes->root, "rounded");
    ASSERT_NE(rounded, nullptr);
    // The points are in the coordinates of the leaf's own drawing, as no node transform is passed
    // to the hit test.
    EXPECT_TRUE(graphicsHitTest(*rounded->graphics, 115, 30));
    EXPECT_FALSE(graphicsHitTest(*rounded->graphics, 80.5, 10.5));  // outside the rounded corner
}

}  // namespace
}  // namespace rt
