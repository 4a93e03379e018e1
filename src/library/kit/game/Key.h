#pragma once
// The one keyframe builder of the game's symbols, written with designated initialisers:
// key({.frame = 12, .x = 40, .y = -8, .scale = 1.1}). One `scale` serves both axes unless an
// axis is given on its own; a keyframe eases towards the next one unless `.tween = false`.
#include <optional>

#include "runtime/timeline/Timeline.h"

namespace sudrovan {

struct Key {
    int frame = 1;
    double x = 0, y = 0;
    double scale = 1;
    std::optional<double> scaleX = std::nullopt, scaleY = std::nullopt;
    double rotation = 0, alpha = 1;
    bool visible = true;
    bool tween = true;
};

inline rt::Keyframe key(const Key& k) {
    return {.frame = k.frame,
            .x = k.x,
            .y = k.y,
            .scaleX = k.scaleX.value_or(k.scale),
            .scaleY = k.scaleY.value_or(k.scale),
            .rotation = k.rotation,
            .alpha = k.alpha,
            .visible = k.visible,
            .tween = k.tween};
}

}  // namespace sudrovan
