/*
 * Turns a tween's linear progress into the share of the distance covered. Input at or beyond
 * either end is clamped, so each curve starts at exactly 0 and ends at exactly 1.
 */
#pragma once
// Easing curves: progress 0..1 → eased 0..1 (elastic overshoots on the way).
#include <cmath>

namespace rt {

enum class Ease { QuadOut, ElasticOut, Linear, QuadIn, QuadInOut, BackOut };

inline double applyEase(Ease ease, double t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadInOut:
            // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::ElasticOut: {
            constexpr double period = 0.3;
            constexpr double shift = period / 4;
            return std::pow(2.0, -10 * t) * std::sin((t - shift) * (2 * M_PI) / period) + 1;
        }
        case Ease::BackOut: {
            // Sets how far the curve runs past 1 before settling: t = 0.5 already gives about
            // 1.09.
            constexpr double s = 1.70158;
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::QuadOut:
            break;
    }
    return 1 - (1 - t) * (1 - t);
}

}  // namespace rt
