#include "webgame/commonLink/props/Waterstain.h"

namespace sudrovan {

Waterstain::Waterstain(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    stop();
    if (auto outer = std::dynamic_pointer_cast<rt::Container>(getChildByName("a")))
        m_inner = std::dynamic_pointer_cast<rt::Clip>(outer->getChildByName("a"));
    if (m_inner) {
        // The stain rests in its finished look; its animation runs once per `show`.
        const int last = m_inner->totalFrames();
        m_inner->addFrameScript(last - 1, [inner = m_inner.get()] { inner->stop(); });
        m_inner->gotoAndStop(last);
    }
}

void Waterstain::show() {
    if (m_inner)
        m_inner->gotoAndPlay(1);
}

}  // namespace sudrovan
