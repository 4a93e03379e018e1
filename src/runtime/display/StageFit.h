#pragma once
// How the stage fills a window or a canvas of another shape: stretched to it ("exact", the
// default), or scaled the same both ways and centred ("keep"), the bands left over filled with
// the stage's own edges drawn on outwards (the sky goes on up, the floor on down), every control
// staying inside the stage. One computation for every back-end: drawing and input both use it.
#include <optional>
#include <string_view>

#include "runtime/core/Geometry.h"

namespace rt {

enum class FitMode { Exact, Keep };

// Stage point p shows at device point (offsetX + p.x * scaleX, offsetY + p.y * scaleY); the stage
// covers width × height device pixels from the offset.
struct StageFit {
    double scaleX = 1, scaleY = 1;
    double offsetX = 0, offsetY = 0;
    int width = 0, height = 0;  // the stage's own part of the device, in whole pixels

    Point toStage(Point device) const;
    Point toDevice(Point stage) const;
};

// The bands are drawn from a strip this far inside the stage's edge, in stage pixels: past the
// inner half of an outline stroked along the edge (a hill's), not yet at the controls near it.
inline constexpr double BAND_STRIP_INSET = 3;
// The same in the fit's device pixels, inside the stage's part of the device.
int bandStripInset(const StageFit& fit);

StageFit fitStage(FitMode mode, double stageWidth, double stageHeight, int deviceWidth,
                  int deviceHeight);

// "exact" or "keep"; nothing for any other word.
std::optional<FitMode> fitModeNamed(std::string_view name);

}  // namespace rt
