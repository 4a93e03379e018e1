/*
 * Paints an optional flat film and then blotches of mud into a rectangle, with places and sizes
 * drawn from a small generator started at the given seed.
 */
#include "library/kit/wash/Mud.h"

namespace sudrovan {

void drawMud(rt::Graphics& g, const rt::Rect& a, uint32_t seed, const MudLook& look) {
    g.lineStyle(0);
    if (look.filmAlpha > 0) {
        g.beginFill(look.filmColour, look.filmAlpha);
        g.drawRoundRect(a.x, a.y, a.width, a.height, look.filmCorner);
        g.endFill();
    }
    // A linear congruential step that wraps at 32 bits; its upper 24 bits give a value from 0 up
    // to, but not including, 1. Changing the order or number of draws changes every later splash.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    // Inset for the centres, at most a quarter of each side: a width of 100 gives 25, so centres
    // fall between 25 and 75.
    const double mx = std::min(50.0, a.width / 4), my = std::min(40.0, a.height / 4);
    for (int i = 0; i < look.splashes; ++i) {
        const double cx = a.x + mx + next() * (a.width - 2 * mx);
        const double cy = a.y + my + next() * (a.height - 2 * my);
        const double r = look.smallest + next() * look.spread;
        g.beginFill(i % 3 ? 0x7A5A36 : 0x5E4528, 0.88);
        g.drawEllipse(cx - r, cy - r * 0.7, r * 2, r * 1.4);
        g.drawCircle(cx + r * 0.9, cy + r * 0.3, r * 0.45);
        g.drawCircle(cx - r * 0.8, cy + r * 0.6, r * 0.3);
        g.endFill();
        g.beginFill(0x5E4528, 0.8);
        g.drawCircle(cx + r * 1.5, cy - r * 0.6, r * 0.16);
        g.drawCircle(cx - r * 1.3, cy - r * 0.7, r * 0.12);
        g.endFill();
    }
}

}  // namespace sudrovan
