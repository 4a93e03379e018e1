/*
 * Pure conversions from SDL's values to the runtime's: pointer positions to stage coordinates, key
 * codes to kinds, and the usable screen area to a first window size.
 */
#include "runtime/platform/sdl/SdlInputMap.h"

#include <algorithm>
#include <cmath>

namespace rt {

Point windowToStage(Point window, PixelSize windowPoints, double stageWidth, double stageHeight) {
    // A window with no area would divide by zero below, so every position in it maps to the
    // origin.
    if (windowPoints.width <= 0 || windowPoints.height <= 0)
        return {0, 0};
    return {window.x * stageWidth / windowPoints.width,
            window.y * stageHeight / windowPoints.height};
}

Point touchToStage(float normalisedX, float normalisedY, double stageWidth, double stageHeight) {
    return {double(normalisedX) * stageWidth, double(normalisedY) * stageHeight};
}

KeyKind keyKindOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyKind::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyKind::Menu;
        case SDLK_AC_SEARCH:
            return KeyKind::Search;
        default:
            return KeyKind::Other;
    }
}

PixelSize initialWindowSize(PixelSize usable, PixelSize design) {
    if (usable.width <= 0 || usable.height <= 0)
        return design;
    if (design.width <= usable.width && design.height <= usable.height)
        return design;
    // Title bar and borders are outside the usable area SDL reports; keep a tenth for them.
    const double scale =
        std::min(usable.width * 0.9 / design.width, usable.height * 0.9 / design.height);
    // Height follows from the floored width to keep the proportions: a 1600x1200 design in a
    // usable 1000x800 gives scale 0.5625 (width is tighter), then 900 by 675. The minimum of 1
    // avoids an empty window.
    const int width = std::max(1, int(std::floor(design.width * scale)));
    const int height = std::max(1, int(std::lround(double(width) * design.height / design.width)));
    return {width, height};
}

}  // namespace rt
