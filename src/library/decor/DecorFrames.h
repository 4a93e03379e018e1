#pragma once
// Main frames 15 and 16: the dress-up studio and the photo screen. The decorated vehicle "Show"
// stands on both, the same object, so the photo shows the decoration as it was left.
#include <set>

#include "library/game/MainFrames.h"

namespace sudrovan {

namespace decorStage {
inline constexpr double SHOW_X = 400, SHOW_Y = 462, SHOW_SCALE = 0.8;
inline constexpr double PHOTO_X = 640, PHOTO_Y = 502, PHOTO_SCALE = 0.95;
inline constexpr double CATEGORY_X = 800, CATEGORY_Y[3] = {230, 385, 540};
}  // namespace decorStage

// Places the screens' symbols; answers {15, 16}.
std::set<int> decorFrames(MainFrameContext& context);

}  // namespace sudrovan
