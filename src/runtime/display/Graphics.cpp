/*
 * Records vector drawing calls as a list of path items, each with the fill and line style it was
 * drawn with, and hands them out as shared constant data. Ready-made shapes become items at once
 * if a style is set, while moves, lines and curves gather in an open path that turns into one item
 * when a style changes, a shape is drawn or data() is called. Readers may keep what data() gave
 * them, since an edit to shared data goes to a private copy.
 */
#include "runtime/display/Graphics.h"

#include <cmath>
#include <utility>

namespace rt {
namespace {

// Control-point distance of a cubic quarter circle of radius 1.
constexpr double kKappa = 0.5522847498307936;

PathCommand moveCmd(double x, double y) {
    return {PathOp::MoveTo, {{x, y}, {}, {}}};
}
PathCommand lineCmd(double x, double y) {
    return {PathOp::LineTo, {{x, y}, {}, {}}};
}
PathCommand curveCmd(double ax, double ay, double bx, double by, double x, double y) {
    return {PathOp::CurveTo, {{ax, ay}, {bx, by}, {x, y}}};
}
PathCommand closeCmd() {
    return {PathOp::Close, {}};
}

// Ellipse centred on (cx, cy), clockwise from its right-most point.
std::vector<PathCommand> ellipseCommands(double cx, double cy, double rx, double ry) {
    // Radius 10 puts the control points about 5.52 from the ends of each quarter, along the
    // tangent.
    const double kx = rx * kKappa, ky = ry * kKappa;
    return {moveCmd(cx + rx, cy),
            curveCmd(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry),
            curveCmd(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy),
            curveCmd(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry),
            curveCmd(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy),
            closeCmd()};
}

// Moves and closes alone paint nothing, so a path made only of them does not count.
bool hasDrawing(const std::vector<PathCommand>& path) {
    for (const auto& c : path) {
        if (c.op == PathOp::LineTo || c.op == PathOp::CurveTo)
            return true;
    }
    return false;
}

}  // namespace

Graphics::Graphics() : m_data(std::make_shared<GraphicsData>()) {}

GraphicsData& Graphics::mutableData() {
    return mutableDataConst();
}

// Const because data() has to flush the open path. The reference count alone cannot decide on the
// copy: after setData() this object may hold the sole reference to data that was created const,
// and m_ownsData forces a copy then.
GraphicsData& Graphics::mutableDataConst() const {
    // Readers hold their own reference; writing into shared data would change what they see.
    if (!m_ownsData || m_data.use_count() > 1) {
        m_data = std::make_shared<GraphicsData>(*m_data);
        m_ownsData = true;
    }
    // Only data created here, as non-const, reaches this cast.
    auto& data = const_cast<GraphicsData&>(*m_data);
    data.bounds.forget();  // about to change
    return data;
}

// A path without a line or curve, or begun with neither fill nor stroke, is dropped. The pen
// stays, so a later lineTo() goes on from it in a new item. m_version is left alone, as the calls
// that built the path have raised it already.
void Graphics::flushPath() const {
    if (m_openPath.empty())
        return;
    if (hasDrawing(m_openPath) && (m_openFill || m_openStroke)) {
        mutableDataConst().items.push_back(PathItem{std::move(m_openPath), std::move(m_openFill),
                                                    FillRule::NonZero, std::move(m_openStroke)});
    }
    // Needed after the move too: a moved-from member is not sure to be empty, and an empty path is
    // what tells moveTo() to take new styles.
    m_openPath.clear();
    m_openFill.reset();
    m_openStroke.reset();
}

// The open path goes in first, which keeps the items in the order of the calls. The pen does not
// move.
void Graphics::startItem(std::vector<PathCommand> commands) {
    flushPath();
    ++m_version;
    if (!m_fill && !m_stroke)
        return;
    mutableData().items.push_back(
        PathItem{std::move(commands), m_fill, FillRule::NonZero, m_stroke});
}

void Graphics::clear() {
    m_openPath.clear();
    m_openFill.reset();
    m_openStroke.reset();
    m_fill.reset();
    m_stroke.reset();
    m_data = std::make_shared<GraphicsData>();
    m_ownsData = true;
    ++m_version;
}

// Ends the open path first, so that lines drawn from here on start a new item with the new fill.
// Bits above the low 24 are cut: 0xFF112233 gives 0x112233.
void Graphics::beginFill(uint32_t rgb, double alpha) {
    flushPath();
    m_fill = Paint{Color{rgb & 0xFFFFFFu, alpha}, std::nullopt};
    ++m_version;
}

void Graphics::beginGradientFill(const Gradient& gradient) {
    flushPath();
    m_fill = Paint{Color{0, 1.0}, gradient};
    ++m_version;
}

void Graphics::endFill() {
    flushPath();
    m_fill.reset();
    ++m_version;
}

void Graphics::lineStyle(double width, uint32_t rgb, double alpha) {
    flushPath();
    // NaN needs its own test, since comparing it with 0 is false.
    if (width <= 0 || std::isnan(width)) {
        m_stroke.reset();
    } else {
        Stroke s;
        s.paint = Paint{Color{rgb & 0xFFFFFFu, alpha}, std::nullopt};
        s.width = width;
        s.cap = LineCap::Round;
        s.join = LineJoin::Round;
        m_stroke = s;
    }
    ++m_version;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    startItem(
        {moveCmd(x, y), lineCmd(x + w, y), lineCmd(x + w, y + h), lineCmd(x, y + h), closeCmd()});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    // A side holds at most two radii: with w 10, h 40 and radius 8, r is 5 and the top and bottom
    // edges shrink to nothing.
    const double r = std::min({radius, std::abs(w) / 2, std::abs(h) / 2});
    if (r <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    // Measured from the corner, not from the ends of the arc: r 10 gives about 4.48.
    const double k = r * (1 - kKappa);
    const double r2 = x + w, b = y + h;
    startItem({moveCmd(x + r, y), lineCmd(r2 - r, y), curveCmd(r2 - k, y, r2, y + k, r2, y + r),
               lineCmd(r2, b - r), curveCmd(r2, b - k, r2 - k, b, r2 - r, b), lineCmd(x + r, b),
               curveCmd(x + k, b, x, b - k, x, b - r), lineCmd(x, y + r),
               curveCmd(x, y + k, x + k, y, x + r, y), closeCmd()});
}

void Graphics::drawCircle(double cx, double cy, double r) {
    startItem(ellipseCommands(cx, cy, r, r));
}

// Takes the bounding box: 0, 0, 20, 10 gives centre (10, 5) and radii 10 and 5.
void Graphics::drawEllipse(double x, double y, double w, double h) {
    startItem(ellipseCommands(x + w / 2, y + h / 2, w / 2, h / 2));
}

void Graphics::moveTo(double x, double y) {
    // A free path takes the styles in force when it starts.
    if (m_openPath.empty()) {
        m_openFill = m_fill;
        m_openStroke = m_stroke;
    }
    // Of several moves in a row only the last is kept.
    if (!m_openPath.empty() && m_openPath.back().op == PathOp::MoveTo) {
        m_openPath.back() = moveCmd(x, y);
    } else {
        m_openPath.push_back(moveCmd(x, y));
    }
    m_pen = {x, y};
    m_subpathStart = m_pen;
    ++m_version;
}

void Graphics::ensureOpenPath() {
    // Drawing without a moveTo (or after the path was closed off) goes on from the pen.
    if (m_openPath.empty())
        moveTo(m_pen.x, m_pen.y);
}

void Graphics::lineTo(double x, double y) {
    ensureOpenPath();
    m_openPath.push_back(lineCmd(x, y));
    m_pen = {x, y};
    ++m_version;
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    ensureOpenPath();
    // The cubic with control points 2/3 of the way to the quadratic's control point is the same
    // curve.
    const Point p0 = m_pen;
    // From (0, 0) to (6, 0) with control point (3, 3), the cubic's control points are (2, 2) and
    // (4, 2).
    m_openPath.push_back(curveCmd(p0.x + 2.0 / 3.0 * (cx - p0.x), p0.y + 2.0 / 3.0 * (cy - p0.y),
                                  x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x, y));
    m_pen = {x, y};
    ++m_version;
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    ensureOpenPath();
    m_openPath.push_back(curveCmd(c1x, c1y, c2x, c2y, x, y));
    m_pen = {x, y};
    ++m_version;
}

// The path stays open for more subpaths in the same item; a lineTo() after this goes on from the
// start of the closed one.
void Graphics::closePath() {
    if (m_openPath.empty())
        return;
    m_openPath.push_back(closeCmd());
    m_pen = m_subpathStart;
    ++m_version;
}

// Looks into the open path without flushing it, so asking neither splits the path nor copies
// shared data.
bool Graphics::isEmpty() const {
    return m_data->items.empty() && !hasDrawing(m_openPath);
}

std::shared_ptr<const GraphicsData> Graphics::data() const {
    flushPath();
    return m_data;
}

// Drops the open path but, unlike clear(), leaves the current fill and line style in force. Null
// gives an empty drawing.
void Graphics::setData(std::shared_ptr<const GraphicsData> data) {
    m_openPath.clear();
    m_openFill.reset();
    m_openStroke.reset();
    // Shared data stays shared until the next edit copies it.
    if (data) {
        m_data = std::move(data);
        m_ownsData = false;
    } else {
        m_data = std::make_shared<GraphicsData>();
        m_ownsData = true;
    }
    ++m_version;
}

}  // namespace rt
