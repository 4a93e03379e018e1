/*
 * Runs one script on every frame: it stops the clip there and masks that frame's "mc" with
 * "window" when both are present.
 */
#include "library/kit/decor/DecorListClip.h"

namespace sudrovan {

DecorListClip::DecorListClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    stop();
    for (int f = 0; f < totalFrames(); ++f)
        addFrameScript(f, [this] { frameShown(); });
}

void DecorListClip::frameShown() {
    stop();
    if (auto mc = getChildByName("mc"))
        if (auto window = getChildByName("window"))
            mc->setMask(window);
}

}  // namespace sudrovan
