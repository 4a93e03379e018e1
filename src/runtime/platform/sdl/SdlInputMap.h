#pragma once
// Pure translations from what SDL reports to what the runtime expects: window points and touch
// positions to stage pixels, keycodes to device keys, and the window size to open with.
#include <SDL_keycode.h>

#include "runtime/core/Geometry.h"
#include "runtime/events/Event.h"

namespace rt {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// A position in window points (as mouse events give it) on the stage shown exact fit: each axis
// stretched on its own. A degenerate window maps everything to the stage origin.
Point windowToStage(Point window, PixelSize windowPoints, double stageWidth, double stageHeight);

// A touch position, normalised 0..1 over the window, on the exact-fit stage.
Point touchToStage(float normalisedX, float normalisedY, double stageWidth, double stageHeight);

// Escape and the back key mean "back"; menu/application "menu"; search "search"; anything else
// is "other".
KeyKind keyKindOf(SDL_Keycode key);

// The design size, or the largest size of the same proportions that fits the usable display
// area with room for the window frame. An unknown display (0 × 0) gets the design size.
PixelSize initialWindowSize(PixelSize usable, PixelSize design);

}  // namespace rt
