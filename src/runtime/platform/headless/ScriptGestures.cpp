/*
 * Computes frame counts from times and pointer positions from points and rectangles, keeping no
 * state between calls. The number of stops in a sweep comes from arithmetic alone, so a caller can
 * refuse a huge area before sweepPass allocates its points. sweepPass itself sets no limit.
 */
#include "runtime/platform/headless/ScriptGestures.h"

#include <algorithm>
#include <cmath>

namespace rt::script {
namespace {

// Stops along one side: half a spacing in, then a spacing apart, all strictly inside.
std::vector<double> stops(double start, double length) {
    std::vector<double> out;
    const double half = kSweepSpacing / 2;
    if (length <= half) {
        out.push_back(start + std::max(length, 0.0) / 2);
        return out;
    }
    for (long i = 0;; ++i) {
        // Multiplying by i instead of adding repeatedly keeps rounding errors from building up.
        const double v = start + half + kSweepSpacing * static_cast<double>(i);
        if (v >= start + length)
            break;
        out.push_back(v);
    }
    return out;
}

// Must agree with the loop in stops(): a length of 45 gives ceil(35 / 20) = 2, for the stops at 10
// and 30.
double stopCount(double length) {
    const double half = kSweepSpacing / 2;
    return length <= half ? 1 : std::ceil((length - half) / kSweepSpacing);
}

}  // namespace

std::optional<double> sweepStops(const Rect& area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height))
        return std::nullopt;
    return stopCount(area.width) * stopCount(area.height);
}

long framesFor(double milliseconds, double frameMilliseconds) {
    if (milliseconds <= 0 || frameMilliseconds <= 0)
        return 0;
    // An exact multiple (2625 ms at 1000/24 ms is 63 frames) must not gain a frame from rounding.
    const double frames = milliseconds / frameMilliseconds;
    return static_cast<long>(std::ceil(frames - 1e-9));
}

std::vector<Point> dragSteps(Point from, Point to, long frames) {
    std::vector<Point> out;
    for (long i = 1; i <= frames; ++i) {
        // The last point is copied, as the interpolation could miss `to` by a rounding error.
        if (i == frames) {
            out.push_back(to);
            break;
        }
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        out.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return out;
}

std::vector<Point> sweepPass(const Rect& area) {
    const std::vector<double> xs = stops(area.x, area.width);
    const std::vector<double> ys = stops(area.y, area.height);
    std::vector<Point> out;
    out.reserve(xs.size() * ys.size());
    for (size_t row = 0; row < ys.size(); ++row) {
        for (size_t i = 0; i < xs.size(); ++i) {
            // Odd rows read the columns backwards: a 60 x 40 area at the origin gives x 10, 30, 50
            // at y 10, then 50, 30, 10 at y 30.
            const double x = row % 2 == 0 ? xs[i] : xs[xs.size() - 1 - i];
            out.push_back({x, ys[row]});
        }
    }
    return out;
}

}  // namespace rt::script
