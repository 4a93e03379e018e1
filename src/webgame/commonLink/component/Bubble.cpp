/*
 * Keeps a bubble still and deaf to the mouse, with its look chosen by the frame of "content";
 * without that child only the number is kept.
 */
#include "webgame/commonLink/component/Bubble.h"

namespace sudrovan {

Bubble::Bubble(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
    m_content = std::dynamic_pointer_cast<rt::Clip>(getChildByName("content"));
    showNum(1);
}

void Bubble::showNum(int look) {
    m_showNum = look;
    if (m_content)
        m_content->gotoAndStop(look);
}

// The parent may hold the last reference, so no member is touched after the removal.
void Bubble::remove() {
    if (auto* p = parent())
        p->removeChild(*this);
}

}  // namespace sudrovan
