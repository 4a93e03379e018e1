// The drawing API (Graphics) and its replay into cairo: painting, true-shape hit tests, bounds.
#include "runtime/render/GraphicsPainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/Graphics.h"

namespace rt {
namespace {

// A move takes only the first of a command's three points; the other two stay at zero.
PathCommand mv(double x, double y) {
    return {PathOp::MoveTo, {{x, y}, {}, {}}};
}
PathCommand ln(double x, double y) {
    return {PathOp::LineTo, {{x, y}, {}, {}}};
}
PathCommand cl() {
    return {PathOp::Close, {}};
}

// With y pointing down, the corners run right, down, left, up; with clockwise false the same
// corners are visited the other way round. Only the winding differs, which a non-zero fill needs
// in order to leave a hole.
std::vector<PathCommand> square(double x, double y, double s, bool clockwise = true) {
    if (clockwise)
        return {mv(x, y), ln(x + s, y), ln(x + s, y + s), ln(x, y + s), cl()};
    return {mv(x, y), ln(x, y + s), ln(x + s, y + s), ln(x + s, y), cl()};
}

// The item gets an opaque black fill without a gradient and no stroke, so its hits and bounds come
// from the fill alone.
PathItem filled(std::vector<PathCommand> commands, FillRule rule = FillRule::NonZero) {
    PathItem item;
    item.commands = std::move(commands);
    item.fill = Paint{Color{0x000000, 1}, std::nullopt};
    item.fillRule = rule;
    return item;
}

// No fill is set, so only the band along the path counts. The miter limit stays at the default of
// Stroke unless a test changes it afterwards.
PathItem stroked(std::vector<PathCommand> commands, double width, LineCap cap = LineCap::Butt,
                 LineJoin join = LineJoin::Miter) {
    PathItem item;
    item.commands = std::move(commands);
    Stroke s;
    s.width = width;
    s.cap = cap;
    s.join = join;
    item.stroke = s;
    return item;
}

// Each value is compared on its own within tol, since the bounds of curves and strokes need not
// come out exact.
void expectRectNear(const Rect& actual, const Rect& expected, double tol = 0.05) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

// ---- Graphics (drawing API) ----

TEST(Graphics, HeldDataStaysAsItWasWhileDrawingGoesOn) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 10, 10);
    // Holding this pointer is what makes the drawing below go into a copy instead of the held
    // data.
    const auto held = g.data();
    const uint64_t before = g.version();
    g.drawCircle(50, 50, 5);
    g.moveTo(0, 0);
    g.lineTo(5, 5);
    ASSERT_EQ(held->items.size(), 1u);
    // The rectangle, the circle and the open line, which this read turns into an item: 1 + 1 + 1 =
    // 3.
    EXPECT_EQ(g.data()->items.size(), 3u);
    EXPECT_GT(g.version(), before);

    // Data handed in through setData is shared, and an edit copies it first.
    Graphics other;
    other.setData(held);
    EXPECT_EQ(other.data().get(), held.get());
    other.beginFill(0x00FF00);
    other.drawRect(1, 1, 2, 2);
    EXPECT_EQ(held->items.size(), 1u);
    EXPECT_EQ(other.data()->items.size(), 2u);
}

TEST(Graphics, EveryEditCountsAVersion) {
    Graphics g;
    uint64_t last = g.version();
    // Compares with the version seen at the previous call and moves on to the current one, so it
    // has to be called once after each edit for a failure to point at that edit.
    auto changed = [&] {
        const bool c = g.version() > last;
        last = g.version();
        return c;
    };
    g.beginFill(0x112233);
    EXPECT_TRUE(changed());
    g.drawRect(0, 0, 1, 1);
    EXPECT_TRUE(changed());
    g.moveTo(0, 0);
    EXPECT_TRUE(changed());
    g.lineTo(1, 0);
    EXPECT_TRUE(changed());
    g.curveTo(1, 1, 0, 1);
    EXPECT_TRUE(changed());
    g.closePath();
    EXPECT_TRUE(changed());
    g.clear();
    EXPECT_TRUE(changed());
    EXPECT_TRUE(g.isEmpty());
}

TEST(Graphics, ShapesBecomeItemsWithTheStylesInForce) {
    Graphics g;
    g.lineStyle(3, 0x0000FF, 0.5);
    g.beginFill(0x00FF00, 0.25);
    g.drawRect(0, 0, 10, 20);
    g.endFill();
    g.drawCircle(0, 0, 5);  // stroke only now
    // A width of zero turns the stroke off, which leaves the ellipse without any paint and gives
    // the round rectangle a fill only.
    g.lineStyle(0);
    g.drawEllipse(0, 0, 4, 4);  // neither: adds nothing
    Gradient grad;
    grad.stops = {{0, {0xFF0000, 1}}, {1, {0x0000FF, 1}}};
    g.beginGradientFill(grad);
    g.drawRoundRect(0, 0, 30, 10, 4);

    const auto data = g.data();
    // Four shapes were drawn but the unpainted ellipse left no item, so index 2 is the round
    // rectangle.
    ASSERT_EQ(data->items.size(), 3u);
    const PathItem& rect = data->items[0];
    ASSERT_TRUE(rect.fill && rect.stroke);
    EXPECT_EQ(rect.fill->color, (Color{0x00FF00, 0.25}));
    EXPECT_EQ(rect.stroke->width, 3);
    EXPECT_EQ(rect.stroke->paint.color, (Color{0x0000FF, 0.5}));
    EXPECT_FALSE(data->items[1].fill);
    EXPECT_TRUE(data->items[1].stroke);
    ASSERT_TRUE(data->items[2].fill && data->items[2].fill->gradient);
    EXPECT_EQ(data->items[2].fill->gradient->stops.size(), 2u);
    EXPECT_FALSE(data->items[2].stroke);
}

TEST(Graphics, ShapeGeometry) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*draw)(Graphics&);
        Rect bounds;
        // Except for the rectangle, the outside point still lies within the bounds, so a test of
        // the box alone would not pass. For the circle, (42, 42) is 8 × √2 ≈ 11.3 from the centre,
        // past the radius of 10, while (50, 41) is 9 away.
        Point inside, outside;
    };
    const Case cases[] = {
        {"rect",
         [](Graphics& g) { g.drawRect(10, 20, 30, 40); },
         {10, 20, 30, 40},
         {11, 21},
         {9, 21}},
        {"circle",
         [](Graphics& g) { g.drawCircle(50, 50, 10); },
         {40, 40, 20, 20},
         {50, 41},
         {42, 42}},
        {"ellipse",
         [](Graphics& g) { g.drawEllipse(0, 0, 40, 20); },
         {0, 0, 40, 20},
         {20, 1},
         {2, 2}},
        {"round rect",
         [](Graphics& g) { g.drawRoundRect(0, 0, 40, 20, 8); },
         {0, 0, 40, 20},
         {8, 1},
         {0.5, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        // A style has to be in force before the shape is drawn, or no item would be added.
        g.beginFill(0);
        c.draw(g);
        const auto data = g.data();
        ASSERT_EQ(data->items.size(), 1u);
        expectRectNear(graphicsBounds(*data), c.bounds);
        EXPECT_TRUE(graphicsHitTest(*data, c.inside.x, c.inside.y));
        EXPECT_FALSE(graphicsHitTest(*data, c.outside.x, c.outside.y));
    }
}

TEST(Graphics, FreePathsAreClosedOffByStyleChangesAndReads) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.moveTo(0, 0);
    g.curveTo(10, 10, 20, 0);  // quadratic
    g.lineTo(20, 20);
    g.beginFill(0x00FF00);  // closes off the red path
    g.moveTo(100, 100);
    g.lineTo(110, 100);
    g.lineTo(110, 110);
    const auto first = g.data();  // reading closes off the green one
    g.lineTo(100, 110);           // goes on from the pen as a new path
    const auto second = g.data();

    ASSERT_EQ(first->items.size(), 2u);
    ASSERT_EQ(second->items.size(), 3u);
    const auto& red = first->items[0];
    EXPECT_EQ(red.fill->color.rgb, 0xFF0000u);
    // The move, the curve and the line; no closing command is added for the fill.
    ASSERT_EQ(red.commands.size(), 3u);
    ASSERT_EQ(red.commands[1].op, PathOp::CurveTo);
    // A quadratic's cubic has its controls 2/3 of the way to the quadratic control point.
    EXPECT_NEAR(red.commands[1].p[0].x, 20.0 / 3, 1e-9);
    EXPECT_NEAR(red.commands[1].p[0].y, 20.0 / 3, 1e-9);
    // Measured back from the end point (20, 0) towards (10, 10): x is 20 - 20/3 = 40/3 and y is 0
    // + 20/3.
    EXPECT_NEAR(red.commands[1].p[1].x, 40.0 / 3, 1e-9);
    EXPECT_NEAR(red.commands[1].p[1].y, 20.0 / 3, 1e-9);
    EXPECT_EQ(first->items[1].fill->color.rgb, 0x00FF00u);
    // The first read ended the green path at (110, 110), so the later line becomes an item of its
    // own: a move to the pen, then the line.
    const auto& tail = second->items[2].commands;
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].p[0], (Point{110, 110}));
    EXPECT_EQ(tail[1].p[0], (Point{100, 110}));
}

// ---- Painter ----

TEST(GraphicsPainter, HitTestFollowsTheShapeNotItsBounds) {
    // A square ring: its centre is inside the bounds but not in the shape.
    std::vector<PathCommand> ring = square(0, 0, 100);
    const auto hole = square(30, 30, 40);
    ring.insert(ring.end(), hole.begin(), hole.end());
    // A point in the hole is enclosed by both squares, an even count, so this rule leaves it out;
    // (10, 50) is enclosed once and counts.
    GraphicsData evenOdd{{filled(ring, FillRule::EvenOdd)}};
    EXPECT_TRUE(graphicsBounds(evenOdd).contains(50, 50));
    EXPECT_FALSE(graphicsHitTest(evenOdd, 50, 50));
    EXPECT_TRUE(graphicsHitTest(evenOdd, 10, 50));
    EXPECT_FALSE(graphicsHitTest(evenOdd, 150, 50));

    // Non-zero: an inner square wound the same way fills the centre; wound the other way, not.
    GraphicsData sameWinding{{filled(ring, FillRule::NonZero)}};
    EXPECT_TRUE(graphicsHitTest(sameWinding, 50, 50));
    std::vector<PathCommand> reversed = square(0, 0, 100);
    const auto back = square(30, 30, 40, false);
    reversed.insert(reversed.end(), back.begin(), back.end());
    // In the hole the windings now add up to 1 - 1 = 0, against 1 + 1 = 2 above.
    GraphicsData cutOut{{filled(reversed, FillRule::NonZero)}};
    EXPECT_FALSE(graphicsHitTest(cutOut, 50, 50));

    // A self-overlapping star: its centre is covered twice.
    const std::vector<PathCommand> star = {mv(50, 0),  ln(79, 90), ln(2, 35),
                                           ln(98, 35), ln(21, 90), cl()};
    // The outline goes round the centre twice in the same direction, a winding of 2: even, yet not
    // zero, so the two rules disagree.
    EXPECT_FALSE(graphicsHitTest(GraphicsData{{filled(star, FillRule::EvenOdd)}}, 50, 50));
    EXPECT_TRUE(graphicsHitTest(GraphicsData{{filled(star, FillRule::NonZero)}}, 50, 50));
}

// Bounds are kept with the data once measured: data drawn further, in place or through a copy a
// reader forced, is measured again.
TEST(GraphicsPainter, BoundsFollowDrawingAddedAfterTheyWereMeasured) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 10, 10);
    // The pointer from data() is gone by the end of the statement, so g alone holds the data when
    // it draws on.
    expectRectNear(graphicsBounds(*g.data()), {0, 0, 10, 10});
    g.drawRect(20, 0, 10, 10);  // no reader left: drawn into the same data
    expectRectNear(graphicsBounds(*g.data()), {0, 0, 30, 10});

    const auto reader = g.data();
    g.drawRect(0, 20, 10, 10);  // the reader keeps its data: this goes into a copy
    expectRectNear(graphicsBounds(*reader), {0, 0, 30, 10});
    // The copy must not go on with the bounds measured before it was made, {0, 0, 30, 10}: the new
    // square reaches down to y 30.
    expectRectNear(graphicsBounds(*g.data()), {0, 0, 30, 30});
}

TEST(GraphicsPainter, ThickStrokesCountForHitsAndBounds) {
    const std::vector<PathCommand> line = {mv(0, 0), ln(100, 0)};
    // Half the width lies on each side, so the band covers y -5 to 5: 4 is in and 6 is out. A butt
    // cap ends at x 100, which leaves out 103.
    GraphicsData butt{{stroked(line, 10, LineCap::Butt)}};
    EXPECT_TRUE(graphicsHitTest(butt, 50, 4));
    EXPECT_FALSE(graphicsHitTest(butt, 50, 6));
    EXPECT_FALSE(graphicsHitTest(butt, 103, 0));
    expectRectNear(graphicsBounds(butt), {0, -5, 100, 10});

    // A square cap adds half the width at both ends, so the line runs from x -5 to 105, 110 in
    // all.
    GraphicsData squareCap{{stroked(line, 10, LineCap::Square)}};
    EXPECT_TRUE(graphicsHitTest(squareCap, 103, 0));
    expectRectNear(graphicsBounds(squareCap), {-5, -5, 110, 10});

    // Fill and stroke together: the stroke's outer half lies outside the fill.
    PathItem both = filled(square(10, 10, 40));
    both.stroke = Stroke{};
    // Two units lie outside the square's edge at 10, so the frame starts at 8 and measures 40 + 2
    // × 2 = 44.
    both.stroke->width = 4;
    GraphicsData framed{{both}};
    EXPECT_TRUE(graphicsHitTest(framed, 9, 30));
    EXPECT_FALSE(graphicsHitTest(framed, 7, 30));
    expectRectNear(graphicsBounds(framed), {8, 8, 44, 44});

    // A sharp miter reaches well beyond the points.
    GraphicsData spike{
        {stroked({mv(0, 0), ln(10, 40), ln(20, 0)}, 4, LineCap::Butt, LineJoin::Miter)}};
    // The miter here is 1 / sin(half the angle) = √17 ≈ 4.1 times the width, so a lower limit
    // would cut the tip off. Kept, the tip lies about 2 × 4.1 = 8.2 past the point at y 40, near y
    // 48.
    spike.items[0].stroke->miterLimit = 10;
    EXPECT_TRUE(graphicsHitTest(spike, 10, 43));
    EXPECT_GT(graphicsBounds(spike).bottom(), 44);
}

TEST(GraphicsPainter, EmptyDataHasNoBoundsAndNoHits) {
    GraphicsData empty;
    EXPECT_TRUE(graphicsBounds(empty).isEmpty());
    EXPECT_FALSE(graphicsHitTest(empty, 0, 0));
    // It has points but neither fill nor stroke, so it covers nothing: bounds follow what is
    // painted, not the commands.
    PathItem unpainted;
    unpainted.commands = square(0, 0, 10);
    GraphicsData invisible{{unpainted}};
    EXPECT_FALSE(graphicsHitTest(invisible, 5, 5));
    EXPECT_TRUE(graphicsBounds(invisible).isEmpty());
}

// Channels run from 0 to 255 as cairo stores them, with the colours already multiplied by alpha.
struct Pixel {
    int r, g, b, a;
};

// Owns a 100 × 100 surface that starts fully transparent. Painting goes over what is already
// there, so a test takes a new one for each picture it checks.
class PaintSurface {
  public:
    PaintSurface() : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100)) {}
    ~PaintSurface() { cairo_surface_destroy(m_surface); }
    void paint(const GraphicsData& data, double alpha = 1) {
        cairo_t* cr = cairo_create(m_surface);
        paintGraphics(cr, data, alpha);
        cairo_destroy(cr);
        // Cairo may hold back drawing, so it has to be flushed before at() reads the memory
        // directly.
        cairo_surface_flush(m_surface);
    }
    Pixel at(int x, int y) const {
        // The stride counts bytes, so the row is found on the byte pointer before it is read as
        // 32-bit pixels.
        const auto* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
        // ARGB32 is one 32-bit value in the machine's own byte order with alpha on top, so shifts
        // find the channels whatever that order is.
        return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF), int(v >> 24)};
    }

  private:
    cairo_surface_t* m_surface;
};

TEST(GraphicsPainter, PaintsSolidFillsStrokesAndAlpha) {
    PathItem item = filled(square(10, 10, 60));
    item.fill->color = {0xFF0000, 1};
    item.stroke = Stroke{};
    item.stroke->paint.color = {0x0000FF, 1};
    item.stroke->width = 10;
    PaintSurface s;
    s.paint(GraphicsData{{item}}, 0.5);
    const Pixel inside = s.at(40, 40);
    EXPECT_NEAR(inside.a, 128, 1);
    EXPECT_NEAR(inside.r, 128, 1);  // premultiplied
    EXPECT_EQ(inside.b, 0);
    // Each paint takes the alpha: the fill shows through the half-transparent stroke over it.
    const Pixel edge = s.at(40, 12);
    // The stroke covers y 5 to 15 and the fill starts at 10, so both lie at y 12. Blue is 0.5
    // (128), red is left with 0.5 × 0.5 = 0.25 (64), and alpha is 0.5 + 0.5 × 0.5 = 0.75 (191).
    EXPECT_NEAR(edge.b, 128, 1);
    EXPECT_NEAR(edge.r, 64, 1);
    EXPECT_NEAR(edge.a, 191, 1);
    EXPECT_EQ(s.at(2, 2).a, 0);
}

TEST(GraphicsPainter, PaintsGradients) {
    Gradient linear;
    linear.x1 = 0;
    linear.x2 = 100;
    linear.stops = {{0, {0xFF0000, 1}}, {1, {0x0000FF, 1}}};
    PathItem item = filled(square(0, 0, 100));
    // The plain colour is black, yet red and blue come out: beside a gradient, only the alpha of
    // this colour counts.
    item.fill = Paint{{0, 1}, linear};
    {
        PaintSurface s;
        s.paint(GraphicsData{{item}});
        EXPECT_GT(s.at(2, 50).r, 240);
        EXPECT_GT(s.at(97, 50).b, 240);
        EXPECT_NEAR(s.at(50, 50).r, 127, 3);
    }
    {
        // The gradient transform turns it vertical; the paint's alpha scales the stops.
        item.fill->gradient->transform = Matrix{0, 1, -1, 0, 100, 0};
        item.fill->color.alpha = 0.5;
        PaintSurface s;
        s.paint(GraphicsData{{item}});
        // Half the alpha halves the premultiplied colour too, so a full red reaches only about
        // 128.
        EXPECT_GT(s.at(50, 2).r, 120);
        EXPECT_GT(s.at(50, 97).b, 120);
        EXPECT_NEAR(s.at(50, 97).a, 128, 2);
    }
    {
        Gradient radial;
        radial.kind = GradientKind::Radial;
        radial.cx = radial.fx = 50;
        radial.cy = radial.fy = 50;
        radial.r = 20;
        radial.spread = SpreadMethod::Repeat;
        radial.stops = {{0, {0xFFFFFF, 1}}, {1, {0x000000, 1}}};
        // A whole new paint, so the transform and the half alpha set above do not carry over.
        item.fill = Paint{{0, 1}, radial};
        PaintSurface s;
        s.paint(GraphicsData{{item}});
        EXPECT_GT(s.at(50, 50).g, 240);
        // The centre of pixel 69 is 19.5 of 20 out, nearly black. Pixel 71 is 21.5 out, which
        // repeats as 1.5 and gives about 0.92 of white.
        EXPECT_LT(s.at(69, 50).g, 30);
        EXPECT_GT(s.at(71, 50).g, 200);  // repeats past the radius
    }
}

}  // namespace
}  // namespace rt
