#include "runtime/render/Cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/display/Container.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

namespace {

// Pixels a raster's whole-pixel placement and quantised size may move an edge by, and then some:
// a fill must reach this far past the target to cover its edge pixels whatever the rounding.
constexpr double kEdge = 3;

bool opaque(const Paint& paint) {
    if (!paint.gradient)
        return paint.color.alpha >= 1;
    // Padded, every stop opaque: so is every pixel it paints.
    return paint.gradient->spread == SpreadMethod::Pad && !paint.gradient->stops.empty() &&
           std::all_of(paint.gradient->stops.begin(), paint.gradient->stops.end(),
                       [](const GradientStop& s) { return s.color.alpha >= 1; });
}

// The rectangle a path outlines, when it is one closed axis-aligned rectangle under `world` (an
// unrotated transform): its corners only, joined by straight horizontal and vertical sides.
bool rectangleOf(const std::vector<PathCommand>& commands, const Matrix& world, Rect& out) {
    if (std::abs(world.b) > 1e-9 || std::abs(world.c) > 1e-9)
        return false;
    std::vector<Point> points;
    for (const PathCommand& c : commands) {
        if (c.op == PathOp::CurveTo)
            return false;
        if (c.op == PathOp::MoveTo && !points.empty())
            return false;  // a second subpath may cut a hole
        if (c.op != PathOp::Close)
            points.push_back(world.apply(c.p[0]));
    }
    // Repeated points (a close back to the start) add no side.
    points.erase(
        std::unique(points.begin(), points.end(),
                    [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }),
        points.end());
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y)
        points.pop_back();
    // Four corners joined by horizontal and vertical sides, once around: the rectangle itself.
    if (points.size() != 4)
        return false;
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        if ((a.x != x0 && a.x != x1) || (a.y != y0 && a.y != y1) || (a.x != b.x && a.y != b.y))
            return false;
    }
    // Each corner once: back and forth along a side would enclose nothing.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (points[i].x == points[j].x && points[i].y == points[j].y)
                return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

bool Cover::paintsOver(const DisplayObject& o, const Matrix& world, int width, int height) {
    const auto graphics = o.contentGraphics();
    if (!graphics)
        return false;
    const Rect target{-kEdge, -kEdge, width + 2 * kEdge, height + 2 * kEdge};
    for (const PathItem& item : graphics->items) {
        Rect r;
        if (item.fill && opaque(*item.fill) && rectangleOf(item.commands, world, r) &&
            r.contains(target))
            return true;
    }
    return false;
}

Cover Cover::find(const DisplayObject& root, const Matrix& world, int width, int height, int budget,
                  bool translucent) {
    Cover cover;
    if (!cover.search(root, world, width, height, budget, translucent))
        cover = {};
    return cover;
}

bool Cover::translucent() const {
    return m_cover && m_cover->alpha() < 1;
}

bool Cover::search(const DisplayObject& o, const Matrix& world, int width, int height, int& budget,
                   bool translucent) {
    if (--budget < 0)
        return false;
    // Only a plainly painted object can hide what lies below it: a faded, masked, glowing or
    // separately composed one lets it through or paints it some other way. A faded one may
    // still be a translucent cover itself, if asked for.
    const bool faded = o.alpha() < 1;
    if (!o.visible() || o.isMask() || o.alpha() <= 0 || (faded && !translucent) || o.glow() ||
        o.cacheAsBitmap() || (o.mask() && o.mask()->stage()) || world.determinant() == 0)
        return false;
    if (const auto* c = dynamic_cast<const Container*>(&o); c && !faded) {
        const auto& children = c->childList();
        for (size_t i = children.size(); i-- > 0;) {
            m_way.push_back({&o, i});
            if (search(*children[i], world * children[i]->localMatrix(), width, height, budget,
                       translucent))
                return true;
            m_way.pop_back();
            if (budget < 0)
                return false;
        }
    }
    if (!paintsOver(o, world, width, height))
        return false;
    m_cover = &o;
    return true;
}

size_t Cover::firstShownChild(const DisplayObject& o) const {
    for (const Step& s : m_way)
        if (s.container == &o)
            return s.child;
    return 0;
}

bool Cover::hidesContentOf(const DisplayObject& o) const {
    return std::any_of(m_way.begin(), m_way.end(),
                       [&](const Step& s) { return s.container == &o; });
}

}  // namespace rt
