/*
 * Turns an SVG shape element into a list of move, line, cubic and close commands, and measures
 * such a list. shapeGeometry picks a builder by element name; the builders read sizes through
 * lengthAttr, which resolves percentages against the Viewport, and hand round parts to appendArc,
 * while path data goes through parsePathData. A result without a line or curve is emptied before
 * it is returned. pathBounds needs the commands alone: it walks them with a pen position and asks
 * cubicExtremes how far each curve bulges past its ends.
 */
#include "runtime/art/SvgShapes.h"

#include <cmath>
#include <string>

#include "runtime/art/SvgPathData.h"
#include "runtime/art/SvgValues.h"
#include "runtime/core/Trace.h"

namespace rt::svg {
namespace {

PathCommand moveCmd(Point p) {
    return {PathOp::MoveTo, {p, {}, {}}};
}
PathCommand lineCmd(Point p) {
    return {PathOp::LineTo, {p, {}, {}}};
}
PathCommand closeCmd() {
    return {PathOp::Close, {}};
}

// Gives the fallback both when the attribute is absent and when its text does not parse, so
// callers cannot tell the two apart. `base` is the size that 100% stands for: "50%" with a base of
// 200 gives 100.
double lengthAttr(const xmlNode* el, const char* name, double base, double fallback = 0) {
    auto text = attribute(el, name);
    if (!text)
        return fallback;
    return parseLength(*text, base).value_or(fallback);
}

// Four quarter arcs, because SVG omits an arc whose two ends coincide and a full turn therefore
// cannot be a single arc. With centre (50, 50) and radii of 10 it runs (60, 50), (50, 60), (40,
// 50), (50, 40) and back. Callers check that both radii are positive.
void appendEllipse(std::vector<PathCommand>& out, double cx, double cy, double rx, double ry) {
    out.push_back(moveCmd({cx + rx, cy}));
    appendArc(out, {cx + rx, cy}, rx, ry, 0, false, true, {cx, cy + ry});
    appendArc(out, {cx, cy + ry}, rx, ry, 0, false, true, {cx - rx, cy});
    appendArc(out, {cx - rx, cy}, rx, ry, 0, false, true, {cx, cy - ry});
    appendArc(out, {cx, cy - ry}, rx, ry, 0, false, true, {cx + rx, cy});
    out.push_back(closeCmd());
}

std::vector<PathCommand> rectGeometry(const xmlNode* el, const Viewport& vp) {
    const double x = lengthAttr(el, "x", vp.width), y = lengthAttr(el, "y", vp.height);
    const double w = lengthAttr(el, "width", vp.width), h = lengthAttr(el, "height", vp.height);
    if (w <= 0 || h <= 0)
        return {};
    auto rxText = attribute(el, "rx"), ryText = attribute(el, "ry");
    // -1 marks a radius as absent or unreadable; a negative value in the markup is handled the
    // same way. Zero is a real value and is not replaced by the other radius.
    double rx = rxText ? parseLength(*rxText, vp.width).value_or(-1) : -1;
    double ry = ryText ? parseLength(*ryText, vp.height).value_or(-1) : -1;
    // A missing or invalid radius takes the other one.
    if (rx < 0)
        rx = ry;
    if (ry < 0)
        ry = rx;
    // Clamped only after the copying above, so the radius that was filled in starts from the full
    // value. Width 20, height 100 and rx 30 without ry give rx 10 and ry 30. If both are still -1,
    // both become 0 and the corners are square.
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    std::vector<PathCommand> out;
    if (rx <= 0 || ry <= 0) {
        out = {moveCmd({x, y}), lineCmd({x + w, y}), lineCmd({x + w, y + h}), lineCmd({x, y + h}),
               closeCmd()};
        return out;
    }
    const double r = x + w, b = y + h;
    // Starts just right of the top left corner and goes right, down, left and up, so the last arc
    // ends on the starting point. When rx is w / 2, the top and bottom lines have zero length.
    out.push_back(moveCmd({x + rx, y}));
    out.push_back(lineCmd({r - rx, y}));
    appendArc(out, {r - rx, y}, rx, ry, 0, false, true, {r, y + ry});
    out.push_back(lineCmd({r, b - ry}));
    appendArc(out, {r, b - ry}, rx, ry, 0, false, true, {r - rx, b});
    out.push_back(lineCmd({x + rx, b}));
    appendArc(out, {x + rx, b}, rx, ry, 0, false, true, {x, b - ry});
    out.push_back(lineCmd({x, y + ry}));
    appendArc(out, {x, y + ry}, rx, ry, 0, false, true, {x + rx, y});
    out.push_back(closeCmd());
    return out;
}

std::vector<PathCommand> polyGeometry(const xmlNode* el, bool closed) {
    const std::vector<double> v = parseNumberList(attribute(el, "points").value_or(""));
    std::vector<PathCommand> out;
    // An odd count drops the last number, as renderers do.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        // The first pair opens the outline and later pairs extend it. "0,0 10,0 10" holds five
        // numbers and gives two points.
        out.push_back(i == 0 ? moveCmd({v[i], v[i + 1]}) : lineCmd({v[i], v[i + 1]}));
    }
    // Tested before the close is added, so a lone point cannot pass as two commands.
    if (out.size() < 2)
        return {};
    if (closed)
        out.push_back(closeCmd());
    return out;
}

// Extremes of one cubic coordinate on (0, 1): roots of the derivative.
void cubicExtremes(double p0, double p1, double p2, double p3, double& lo, double& hi) {
    // Coefficients of a third of the derivative, a*t² + b*t + c; the common factor does not move
    // the roots. For 0, 10, 10, 0 they are 0, -20 and 10, so t is 0.5 and the extreme is 7.5,
    // short of the control value 10.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    auto consider = [&](double t) {
        // The ends are left out here because pathBounds has already added them to the box.
        if (t <= 0 || t >= 1)
            return;
        const double u = 1 - t;
        const double v = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    // With a near zero the quadratic formula would divide by almost nothing, so the linear
    // equation is solved instead. If b vanishes too, the derivative is constant and there is no
    // turning point to find.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            consider(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    // No real root means the coordinate runs one way throughout, and the ends already bound it.
    if (disc < 0)
        return;
    const double s = std::sqrt(disc);
    consider((-b + s) / (2 * a));
    consider((-b - s) / (2 * a));
}

}  // namespace

double Viewport::diagonal() const {
    // A square viewport of 100 by 100 gives 100, so there a percentage means the same in each
    // direction and for a radius.
    return std::sqrt((width * width + height * height) / 2);
}

bool isShapeElement(std::string_view name) {
    return name == "path" || name == "rect" || name == "circle" || name == "ellipse" ||
           name == "line" || name == "polyline" || name == "polygon";
}

std::vector<PathCommand> shapeGeometry(const xmlNode* el, std::string_view name, const Viewport& vp,
                                       std::string_view fileName) {
    std::vector<PathCommand> out;
    if (name == "path") {
        PathData data = parsePathData(attribute(el, "d").value_or(""));
        if (!data.ok) {
            trace("svg: " + std::string(fileName) + ": bad path data at offset " +
                  std::to_string(data.errorOffset) + " (line " + std::to_string(xmlGetLineNo(el)) +
                  "), drawn up to there");
        }
        out = std::move(data.commands);
    } else if (name == "rect") {
        out = rectGeometry(el, vp);
    } else if (name == "circle") {
        // A radius belongs to neither axis, so its percentages use the diagonal, while cx and cy
        // use width and height.
        const double r = lengthAttr(el, "r", vp.diagonal());
        if (r > 0) {
            appendEllipse(out, lengthAttr(el, "cx", vp.width), lengthAttr(el, "cy", vp.height), r,
                          r);
        }
    } else if (name == "ellipse") {
        const double rx = lengthAttr(el, "rx", vp.width), ry = lengthAttr(el, "ry", vp.height);
        if (rx > 0 && ry > 0) {
            appendEllipse(out, lengthAttr(el, "cx", vp.width), lengthAttr(el, "cy", vp.height), rx,
                          ry);
        }
    } else if (name == "line") {
        out = {moveCmd({lengthAttr(el, "x1", vp.width), lengthAttr(el, "y1", vp.height)}),
               lineCmd({lengthAttr(el, "x2", vp.width), lengthAttr(el, "y2", vp.height)})};
    } else if (name == "polyline" || name == "polygon") {
        out = polyGeometry(el, name == "polygon");
    }
    // "M 0 0 Z" has commands but no segment, so it is cleared and an empty vector remains the one
    // sign of nothing to draw. A line whose ends coincide still has its LineTo and is kept.
    bool drawing = false;
    for (const auto& c : out)
        drawing = drawing || c.op == PathOp::LineTo || c.op == PathOp::CurveTo;
    if (!drawing)
        out.clear();
    return out;
}

Rect pathBounds(const std::vector<PathCommand>& commands) {
    PointBounds box;
    auto add = [&](Point p) { box.add(p); };
    Point pen;
    Point start;
    for (const auto& c : commands) {
        switch (c.op) {
            case PathOp::MoveTo:
                // A lone move draws nothing; its point counts once something is drawn from it.
                pen = start = c.p[0];
                break;
            case PathOp::LineTo:
                add(pen);
                add(c.p[0]);
                pen = c.p[0];
                break;
            case PathOp::CurveTo:
                add(pen);
                add(c.p[2]);
                // Widens the box in place, one axis at a time. Both ends must have been added
                // first, since cubicExtremes looks strictly between them.
                cubicExtremes(pen.x, c.p[0].x, c.p[1].x, c.p[2].x, box.left, box.right);
                cubicExtremes(pen.y, c.p[0].y, c.p[1].y, c.p[2].y, box.top, box.bottom);
                pen = c.p[2];
                break;
            case PathOp::Close:
                // Closing moves the pen back to the start of the subpath, so a segment that
                // follows without a new move is measured from there. The closing line adds no
                // extent, as it joins two points already counted.
                pen = start;
                break;
        }
    }
    return box.rect();
}

}  // namespace rt::svg
