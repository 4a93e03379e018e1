#pragma once
// Angle conversion with the game's seven-digit degree factor.
namespace sudrovan {

struct MathUtils {
    static constexpr double DEG_FACTOR = 57.29578;
    static double deg(double radians) { return radians * DEG_FACTOR; }
};

}  // namespace sudrovan
