/*
 * Decides from straight segments alone whether a stroke can touch an area: each is mapped to
 * device space, boxed, widened by the stroke's reach and tested. The first box that meets the area
 * gives false, which therefore means only that the stroke may show there.
 */
#include "runtime/render/Outline.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/RenderGeometry.h"

namespace rt::render {

bool outlineMisses(const PathItem& item, const Matrix& world, const Rect& area) {
    if (!item.stroke)
        return true;
    const double scale = std::max(scaleX(world), scaleY(world));
    // Width 4 with miter limit 10 at scale 2 reaches 4 * 10 * 2 / 2 + 2 = 42 device pixels.
    const double reach =
        item.stroke->width * std::max(1.0, item.stroke->miterLimit) * scale / 2 + 2;
    Point start{}, last{};
    bool open = false;
    auto segmentMisses = [&](Point a, Point b) {
        const Point p = world.apply(a), q = world.apply(b);
        const Rect r{std::min(p.x, q.x) - reach, std::min(p.y, q.y) - reach,
                     std::abs(p.x - q.x) + 2 * reach, std::abs(p.y - q.y) + 2 * reach};
        return !r.intersects(area);
    };
    for (const PathCommand& c : item.commands) {
        switch (c.op) {
            case PathOp::MoveTo:
                start = last = c.p[0];
                open = true;
                break;
            case PathOp::LineTo:
                if (!segmentMisses(last, c.p[0]))
                    return false;
                last = c.p[0];
                break;
            case PathOp::Close:
                if (open && !segmentMisses(last, start))
                    return false;
                // Drawing goes on from the start of the closed subpath, as in cairo.
                last = start;
                break;
            case PathOp::CurveTo:
                return false;  // not worth bounding: such outlines take the group
        }
    }
    return true;
}

}  // namespace rt::render
