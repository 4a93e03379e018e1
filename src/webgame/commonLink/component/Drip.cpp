#include "webgame/commonLink/component/Drip.h"

namespace sudrovan {

Drip::Drip(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    setAlpha(0);
    gotoAndStop(1);
    // A drop that has run down stays where it stopped.
    addFrameScript(totalFrames() - 1, [this] { stop(); });
}

void Drip::show() {
    gotoAndPlay(1);
}

}  // namespace sudrovan
