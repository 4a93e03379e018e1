/*
 * Turns the text of an SVG path into move, line, cubic and close commands in absolute coordinates.
 * parsePathData reads one command with its numbers per turn and hands the points to PathBuilder,
 * which tracks the pen and reduces quadratic curves and arcs to cubics. appendArc does the arc
 * work and can be called without the builder. Reading stops at the first error, and the commands
 * completed before it are kept.
 */
#include "runtime/art/SvgPathData.h"

#include <cctype>
#include <cmath>

#include "runtime/art/SvgValues.h"

namespace rt::svg {
namespace {

PathCommand cubic(Point a, Point b, Point c) {
    return {PathOp::CurveTo, {a, b, c}};
}

bool isCommandLetter(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'm':
        case 'l':
        case 'h':
        case 'v':
        case 'c':
        case 's':
        case 'q':
        case 't':
        case 'a':
        case 'z':
            return true;
        default:
            return false;
    }
}

// The state of a path being read: pen, start of the sub-path, last control point for S and T.
class PathBuilder {
  public:
    std::vector<PathCommand> out;

    void moveTo(Point p) {
        out.push_back({PathOp::MoveTo, {p, {}, {}}});
        m_pen = m_start = p;
        m_open = true;
        // Forgets the last control point, so an S or T right after this does not reflect a curve
        // from before the move.
        m_lastKind = 0;
    }
    void lineTo(Point p) {
        ensureSubpath();
        out.push_back({PathOp::LineTo, {p, {}, {}}});
        m_pen = p;
        m_lastKind = 0;
    }
    void cubicTo(Point c1, Point c2, Point p) {
        ensureSubpath();
        out.push_back(cubic(c1, c2, p));
        m_pen = p;
        m_lastCtrl = c2;
        m_lastKind = 'c';
    }
    void smoothCubicTo(Point c2, Point p) {
        // Without a cubic just before, the first control point is the pen itself. The reflection
        // is worked out before cubicTo overwrites the last control point.
        cubicTo(m_lastKind == 'c' ? reflect(m_lastCtrl) : m_pen, c2, p);
    }
    void quadTo(Point q, Point p) {
        ensureSubpath();
        // The same curve as a cubic: each control point lies two thirds of the way from its end to
        // `q`. From (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
        const Point p0 = m_pen;
        out.push_back(cubic({p0.x + 2.0 / 3.0 * (q.x - p0.x), p0.y + 2.0 / 3.0 * (q.y - p0.y)},
                            {p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)}, p));
        m_pen = p;
        // Keeps the quadratic's own control point, not one of the cubic's, because a following T
        // reflects that.
        m_lastCtrl = q;
        m_lastKind = 'q';
    }
    void smoothQuadTo(Point p) { quadTo(m_lastKind == 'q' ? reflect(m_lastCtrl) : m_pen, p); }
    void arcTo(double rx, double ry, double rot, bool large, bool sweep, Point p) {
        ensureSubpath();
        appendArc(out, m_pen, rx, ry, rot, large, sweep, p);
        m_pen = p;
        m_lastKind = 0;
    }
    void close() {
        // A second Z in a row adds nothing.
        if (!m_open)
            return;
        out.push_back({PathOp::Close, {}});
        m_pen = m_start;
        m_open = false;
        m_lastKind = 0;
    }
    Point pen() const { return m_pen; }

  private:
    // Drawing after Z starts a new sub-path where the closed one began.
    void ensureSubpath() {
        if (!m_open)
            moveTo(m_pen);
    }
    // Mirrors a control point through the pen: with the pen at (10,0), (8,3) becomes (12,-3).
    Point reflect(Point c) const { return {2 * m_pen.x - c.x, 2 * m_pen.y - c.y}; }

    Point m_pen, m_start, m_lastCtrl;
    bool m_open = false;
    // 'c' after a cubic, 'q' after a quadratic, 0 after the rest. It tells whether m_lastCtrl may
    // be reflected, so each drawing method has to set it.
    char m_lastKind = 0;
};

}  // namespace

// Appends the arc as cubics, without a move: `from` must already be the current point of `out`.
// Radii may be negative, and a zero radius gives a straight line.
void appendArc(std::vector<PathCommand>& out, Point from, double rx, double ry, double xAxisDeg,
               bool largeArc, bool sweep, Point to) {
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        out.push_back({PathOp::LineTo, {to, {}, {}}});
        return;
    }
    const double phi = xAxisDeg * M_PI / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // Endpoint to centre parameterisation: rotate into the ellipse frame, solve for the centre.
    const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // The radii are too small to span both ends, so they grow just enough. Radii of 5 with ends 20
    // apart give lambda 4, hence a factor of 2 and radii of 10.
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After such a growth `num` should be 0 but may round to slightly below, which would make the
    // root NaN.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses pass through both ends; the flags choose one, and the sign moves the centre to
    // its side of the chord.
    if (largeArc == sweep)
        coef = -coef;
    const double cx1 = coef * rx * y1 / ry;
    const double cy1 = -coef * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2;

    // The signed angle from u to v, between -π and π.
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the short way round; a full turn is added or taken off when that runs against
    // the sweep flag. With sweep set, -90° becomes 270°.
    if (!sweep && delta > 0)
        delta -= 2 * M_PI;
    if (sweep && delta < 0)
        delta += 2 * M_PI;
    // Coordinates near the limits of a double overflow on the way (to inf, then NaN): no ellipse
    // is left to follow, so the arc becomes the straight line it would look like anyway.
    if (!std::isfinite(delta) || !std::isfinite(theta1) || !std::isfinite(cx) ||
        !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry)) {
        out.push_back({PathOp::LineTo, {to, {}, {}}});
        return;
    }

    // Pieces of at most a quarter turn keep the cubic within a tiny fraction of the ellipse.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (M_PI / 2) - 1e-9)));
    // The 1e-9 above keeps a quarter turn that was rounded up a little from being split in two. A
    // 270° arc gives three steps of 90°.
    const double step = delta / segments;
    // Length of the control handles relative to the derivative, about 0.5523 for a quarter turn. A
    // negative step makes it negative too, which turns the handles to the direction of travel.
    const double t = 4.0 / 3.0 * std::tan(step / 4);
    auto onEllipse = [&](double a) {
        const double ex = rx * std::cos(a), ey = ry * std::sin(a);
        return Point{cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy};
    };
    auto derivative = [&](double a) {
        const double ex = -rx * std::sin(a), ey = ry * std::cos(a);
        return Point{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    double a0 = theta1;
    Point p0 = from;
    for (int i = 0; i < segments; ++i) {
        const double a1 = a0 + step;
        // The last piece ends on the exact end point instead of a computed one, so rounding leaves
        // no gap before the next command.
        const Point p1 = i == segments - 1 ? to : onEllipse(a1);
        const Point d0 = derivative(a0), d1 = derivative(a1);
        out.push_back(
            cubic({p0.x + t * d0.x, p0.y + t * d0.y}, {p1.x - t * d1.x, p1.y - t * d1.y}, p1));
        a0 = a1;
        p0 = p1;
    }
}

// On an error `ok` is false and errorOffset says where the scanner stood, while `commands` still
// holds the path up to there.
PathData parsePathData(std::string_view d) {
    PathData result;
    PathBuilder b;
    Scanner sc(d);
    char cmd = 0;
    bool first = true;
    auto fail = [&] {
        result.ok = false;
        result.errorOffset = sc.position();
    };
    while (!sc.atEnd()) {
        const char c = sc.peek();
        if (isCommandLetter(c)) {
            // The letter stays in force for later turns, so "L 1 1 2 2" draws two lines.
            cmd = c;
            sc.advance();
        } else if (cmd == 0 || std::tolower(static_cast<unsigned char>(cmd)) == 'z') {
            // Numbers without a command (or after Z) are an error.
            fail();
            break;
        }
        // A path has to begin with a move; before one there is no point to draw from.
        if (first && std::tolower(static_cast<unsigned char>(cmd)) != 'm') {
            fail();
            break;
        }
        first = false;
        const bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Taken once per command: all points of a relative curve count from where the curve
        // starts, not from one another.
        const Point pen = b.pen();
        auto pt = [&](double x, double y) {
            return rel ? Point{pen.x + x, pen.y + y} : Point{x, y};
        };
        std::optional<double> v[7];
        auto read = [&](int n) {
            for (int i = 0; i < n; ++i) {
                sc.skipSeparator();
                v[i] = sc.number();
                if (!v[i])
                    return false;
            }
            return true;
        };
        bool ok = true;
        switch (std::tolower(static_cast<unsigned char>(cmd))) {
            case 'm':
                if ((ok = read(2))) {
                    b.moveTo(pt(*v[0], *v[1]));
                    cmd = rel ? 'l' : 'L';  // further pairs are implicit line-tos
                }
                break;
            case 'l':
                if ((ok = read(2)))
                    b.lineTo(pt(*v[0], *v[1]));
                break;
            case 'h':
                if ((ok = read(1)))
                    b.lineTo({rel ? pen.x + *v[0] : *v[0], pen.y});
                break;
            case 'v':
                if ((ok = read(1)))
                    b.lineTo({pen.x, rel ? pen.y + *v[0] : *v[0]});
                break;
            case 'c':
                if ((ok = read(6))) {
                    b.cubicTo(pt(*v[0], *v[1]), pt(*v[2], *v[3]), pt(*v[4], *v[5]));
                }
                break;
            case 's':
                if ((ok = read(4)))
                    b.smoothCubicTo(pt(*v[0], *v[1]), pt(*v[2], *v[3]));
                break;
            case 'q':
                if ((ok = read(4)))
                    b.quadTo(pt(*v[0], *v[1]), pt(*v[2], *v[3]));
                break;
            case 't':
                if ((ok = read(2)))
                    b.smoothQuadTo(pt(*v[0], *v[1]));
                break;
            case 'a': {
                ok = read(3);
                if (!ok)
                    break;
                // Copied out because read(2) below fills the same slots again with the end point.
                const double rx = *v[0], ry = *v[1], rot = *v[2];
                sc.skipSeparator();
                // SVG lets flags run together with what follows: "0110 5" is the flags 0 and 1 and
                // the point (10,5), which reading plain numbers would not split.
                const auto large = sc.flag();
                sc.skipSeparator();
                const auto sweep = sc.flag();
                ok = large && sweep && read(2);
                if (ok)
                    b.arcTo(rx, ry, rot, *large, *sweep, pt(*v[0], *v[1]));
                break;
            }
            case 'z':
                b.close();
                break;
        }
        if (!ok) {
            fail();
            break;
        }
        // Skips trailing blanks before the loop tests for the end, so they do not start another
        // turn.
        sc.skipSeparator();
    }
    result.commands = std::move(b.out);
    return result;
}

}  // namespace rt::svg
