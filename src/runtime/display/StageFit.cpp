/*
 * Converts between stage coordinates and device pixels. A fit is worked out once from both sizes,
 * and the two point mappings then apply its scale and offset in opposite directions.
 */
#include "runtime/display/StageFit.h"

#include <algorithm>
#include <cmath>

namespace rt {

Point StageFit::toStage(Point device) const {
    return {(device.x - offsetX) / scaleX, (device.y - offsetY) / scaleY};
}

Point StageFit::toDevice(Point stage) const {
    return {offsetX + stage.x * scaleX, offsetY + stage.y * scaleY};
}

StageFit fitStage(FitMode mode, double stageWidth, double stageHeight, int deviceWidth,
                  int deviceHeight) {
    StageFit f;
    const int w = std::max(1, deviceWidth), h = std::max(1, deviceHeight);
    if (mode == FitMode::Exact || stageWidth <= 0 || stageHeight <= 0) {
        f.scaleX = w / std::max(1.0, stageWidth);
        f.scaleY = h / std::max(1.0, stageHeight);
        f.width = w;
        f.height = h;
        return f;
    }
    // The smaller ratio keeps the whole stage in view: 800 by 600 on 1000 by 601 gives about
    // 1.0017, so 801 by 601 pixels and a scaleX of 801 / 800.
    const double s = std::min(w / stageWidth, h / stageHeight);
    // Whole pixels, so that the picture's edges fall on pixel edges; the scale follows from them.
    f.width = std::clamp(int(std::lround(stageWidth * s)), 1, w);
    f.height = std::clamp(int(std::lround(stageHeight * s)), 1, h);
    f.scaleX = f.width / stageWidth;
    f.scaleY = f.height / stageHeight;
    // Floored to a whole pixel; an odd one left over goes to the right or bottom: 1000 - 801
    // leaves 199, so the offset is 99.
    f.offsetX = std::floor((w - f.width) / 2.0);
    f.offsetY = std::floor((h - f.height) / 2.0);
    return f;
}

int bandStripInset(const StageFit& fit) {
    const int inset = int(std::lround(BAND_STRIP_INSET * std::min(fit.scaleX, fit.scaleY)));
    // The outer max keeps the upper bound from going below 0, as clamp requires, even when the fit
    // has no size.
    return std::clamp(inset, 0, std::max(0, std::min(fit.width, fit.height) - 1));
}

std::optional<FitMode> fitModeNamed(std::string_view name) {
    if (name == "exact")
        return FitMode::Exact;
    if (name == "keep")
        return FitMode::Keep;
    return std::nullopt;
}

}  // namespace rt
