/*
 * Replays path items through cairo to paint them, test points against them and measure them. The
 * three jobs share the helpers that load an item's path and set its fill rule and stroke style, so
 * hits and bounds use the same geometry as painting. Painting works on the caller's context; the
 * other two borrow a per-thread scratch context without a transform, so their coordinates are the
 * data's own. An item with neither fill nor stroke is skipped.
 */
#include "runtime/render/GraphicsPainter.h"

#include <cmath>
#include <memory>

namespace rt {
namespace {

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;

// Geometry queries need a context but never draw: one tiny surface per thread serves them all.
cairo_t* scratchContext() {
    struct Scratch {
        SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
        CairoPtr cr{cairo_create(surface.get())};
    };
    thread_local Scratch scratch;
    // Clears what the last user left, such as the path of a hit test that returned early. The
    // context is shared within a thread, so one caller must be done with it before another asks.
    cairo_identity_matrix(scratch.cr.get());
    cairo_new_path(scratch.cr.get());
    return scratch.cr.get();
}

// Replaces the current path rather than adding to it. Points pass through the context's transform
// as they are added, so that must be set beforehand.
void appendPath(cairo_t* cr, const std::vector<PathCommand>& commands) {
    cairo_new_path(cr);
    for (const auto& c : commands) {
        switch (c.op) {
            case PathOp::MoveTo:
                cairo_move_to(cr, c.p[0].x, c.p[0].y);
                break;
            case PathOp::LineTo:
                cairo_line_to(cr, c.p[0].x, c.p[0].y);
                break;
            case PathOp::CurveTo:
                cairo_curve_to(cr, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
                break;
            case PathOp::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// The width is in user units, so a scaled context scales the line with it; the miter limit matters
// to miter joins only.
void setStrokeStyle(cairo_t* cr, const Stroke& s) {
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, s.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : s.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                      : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : s.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                        : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, s.miterLimit);
}

void setFillRule(cairo_t* cr, FillRule rule) {
    cairo_set_fill_rule(
        cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

// Picks one byte of the colour: for 0xFF8000, shift 8 gives 0x80, or 128 / 255 = 0.502.
double channel(uint32_t rgb, int shift) {
    return ((rgb >> shift) & 0xFF) / 255.0;
}

// A gradient paint's colour alpha scales its stops (opacity folded into the paint).
PatternPtr makeGradient(const Gradient& g, double alpha) {
    // A flattened transform has no inverse to give cairo; null makes setPaint report that there is
    // nothing to paint.
    if (g.transform.determinant() == 0)
        return nullptr;
    PatternPtr pattern;
    if (g.kind == GradientKind::Linear) {
        pattern.reset(cairo_pattern_create_linear(g.x1, g.y1, g.x2, g.y2));
    } else {
        // A focus outside the circle is pulled onto it, as SVG renderers do.
        double fx = g.fx, fy = g.fy;
        const double dx = fx - g.cx, dy = fy - g.cy, dist = std::hypot(dx, dy);
        // Just inside the circle, not on it: with the centre at 0 and r = 10, a focus at x = 20
        // moves to 20 * 9.99 / 20 = 9.99.
        const double limit = g.r * 0.999;
        if (dist > limit && dist > 0) {
            fx = g.cx + dx * limit / dist;
            fy = g.cy + dy * limit / dist;
        }
        pattern.reset(cairo_pattern_create_radial(fx, fy, 0, g.cx, g.cy, std::max(g.r, 0.0)));
    }
    for (const auto& s : g.stops) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), s.offset, channel(s.color.rgb, 16),
                                          channel(s.color.rgb, 8), channel(s.color.rgb, 0),
                                          s.color.alpha * alpha);
    }
    cairo_pattern_set_extend(pattern.get(), g.spread == SpreadMethod::Reflect ? CAIRO_EXTEND_REFLECT
                                            : g.spread == SpreadMethod::Repeat ? CAIRO_EXTEND_REPEAT
                                                                               : CAIRO_EXTEND_PAD);
    // Cairo's pattern matrix maps user space into pattern space.
    const Matrix inv = g.transform.inverted();
    cairo_matrix_t m{inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
    cairo_pattern_set_matrix(pattern.get(), &m);
    return pattern;
}

// Sets the paint as the source; false when it paints nothing.
bool setPaint(cairo_t* cr, const Paint& paint, double alpha) {
    const double a = paint.color.alpha * alpha;
    // Stops before the source is touched, so on false the context still holds the previous paint
    // and the caller must not draw.
    if (a <= 0)
        return false;
    if (paint.gradient) {
        if (paint.gradient->stops.empty())
            return false;
        PatternPtr pattern = makeGradient(*paint.gradient, a);
        if (!pattern)
            return false;
        // Cairo takes its own reference, so the pattern may go when this returns.
        cairo_set_source(cr, pattern.get());
        return true;
    }
    cairo_set_source_rgba(cr, channel(paint.color.rgb, 16), channel(paint.color.rgb, 8),
                          channel(paint.color.rgb, 0), a);
    return true;
}

// Bounds of the control points hold the curve; strokes reach out by at most the miter length.
Rect looseBounds(const PathItem& item) {
    PointBounds box;
    for (const auto& c : item.commands) {
        const int n = c.op == PathOp::CurveTo ? 3 : c.op == PathOp::Close ? 0 : 1;
        for (int i = 0; i < n; ++i)
            box.add(c.p[i]);
    }
    if (box.empty())
        return {};
    const double l = box.left, t = box.top, r = box.right, b = box.bottom;
    double pad = 0;
    if (item.stroke) {
        const double reach = item.stroke->join == LineJoin::Miter
                                 ? std::max(item.stroke->miterLimit, M_SQRT2)
                                 : M_SQRT2;
        // For width 10, a miter join with limit 4 gives 5 * 4 = 20; a round one gives 5 * 1.414 =
        // 7.07, enough for the corner of a square cap.
        pad = item.stroke->width / 2 * reach;
    }
    // Padded by a pixel so that points exactly on an edge are left to cairo to decide.
    pad += 1;
    return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

}  // namespace

// Each item blends by itself, so with alpha below 1 overlapping items, and a stroke over its own
// fill, let what lies beneath show through.
void paintGraphics(cairo_t* cr, const GraphicsData& data, double alpha) {
    if (alpha <= 0)
        return;
    cairo_save(cr);
    for (const auto& item : data.items) {
        if (!item.fill && !item.stroke)
            continue;
        appendPath(cr, item.commands);
        if (item.fill && setPaint(cr, *item.fill, alpha)) {
            setFillRule(cr, item.fillRule);
            cairo_fill_preserve(cr);
        }
        if (item.stroke && item.stroke->width > 0 && setPaint(cr, item.stroke->paint, alpha)) {
            setStrokeStyle(cr, *item.stroke);
            cairo_stroke_preserve(cr);
        }
        // The path is not part of what cairo_save keeps, so it is cleared here rather than left to
        // cairo_restore.
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// Paint opacity is not looked at, so a fully transparent fill still catches the point. The loose
// box is tried first, so an item far from the point never reaches cairo.
bool graphicsHitTest(const GraphicsData& data, double x, double y) {
    cairo_t* cr = nullptr;
    for (const auto& item : data.items) {
        if (!item.fill && !item.stroke)
            continue;
        if (!looseBounds(item).contains(x, y))
            continue;
        if (!cr)
            cr = scratchContext();
        appendPath(cr, item.commands);
        if (item.fill) {
            setFillRule(cr, item.fillRule);
            if (cairo_in_fill(cr, x, y))
                return true;
        }
        if (item.stroke && item.stroke->width > 0) {
            setStrokeStyle(cr, *item.stroke);
            if (cairo_in_stroke(cr, x, y))
                return true;
        }
    }
    if (cr)
        cairo_new_path(cr);
    return false;
}

namespace {
// Cairo's extents ignore the size of the surface, so the tiny scratch one is enough. Fill and
// stroke are measured separately and joined.
Rect measure(const GraphicsData& data) {
    Rect bounds;
    cairo_t* cr = nullptr;
    for (const auto& item : data.items) {
        if (!item.fill && !item.stroke)
            continue;
        if (!cr)
            cr = scratchContext();
        appendPath(cr, item.commands);
        double x1, y1, x2, y2;
        if (item.fill) {
            setFillRule(cr, item.fillRule);
            cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
            bounds = bounds.united({x1, y1, x2 - x1, y2 - y1});
        }
        if (item.stroke && item.stroke->width > 0) {
            setStrokeStyle(cr, *item.stroke);
            cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
            bounds = bounds.united({x1, y1, x2 - x1, y2 - y1});
        }
    }
    if (cr)
        cairo_new_path(cr);
    return bounds;
}
}  // namespace

// The measuring is passed as a callback, so it runs only if data.bounds calls it.
Rect graphicsBounds(const GraphicsData& data) {
    return data.bounds.get([&] { return measure(data); });
}

}  // namespace rt
