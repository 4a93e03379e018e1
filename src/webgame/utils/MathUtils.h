#pragma once
// Angle conversion with the game's seven-digit degree factor, and the cut of numbers stored into
// whole-number fields.
#include <cmath>
#include <limits>

namespace sudrovan {

struct MathUtils {
    static constexpr double DEG_FACTOR = 57.29578;
    static double deg(double radians) { return radians * DEG_FACTOR; }
    // Cut toward zero, as whole-number fields take numbers; what is no number at all counts as 0.
    static int toInt(double v) {
        if (!std::isfinite(v))
            return 0;
        const double t = std::trunc(v);
        if (t >= double(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (t <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(t);
    }
};

}  // namespace sudrovan
