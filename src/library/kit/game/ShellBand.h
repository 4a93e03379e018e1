#pragma once
// The strip along the top of every screen kept for the shell's own controls: the music button and
// the volume slider at its left, the privacy badge on the home screen. A screen's own art (progress
// bar, bunting, title, trays) starts below it; its own buttons keep clear of the controls.
#include "runtime/core/Geometry.h"

namespace sudrovan {

inline constexpr double kShellBandHeight = 120;
inline constexpr rt::Point kMusicButtonAt{70, 60};
inline constexpr rt::Point kVolumeSliderAt{150, 60};
// Where the controls at the band's left end, the slider's knob at its far end included.
inline constexpr double kShellControlsRight = 500;

}  // namespace sudrovan
