#include "scenes/SceneButtons.h"

#include "runtime/display/Container.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

void SceneButtons::hook(const rt::DisplayObject& scene, const rt::Listener& onEnd) {
    unhook();
    rt::Container* main = scene.parent();
    if (!main)
        return;
    m_next = main->getChildByName("btnNext");
    m_skip = main->getChildByName("skipBtn");
    if (m_next) {
        m_next->setVisible(false);
        m_clicks.listen(*m_next, rt::events::CLICK, onEnd);
    }
    if (m_skip) {
        m_skip->setVisible(true);
        m_clicks.listen(*m_skip, rt::events::CLICK, onEnd);
    }
}

void SceneButtons::showNext() {
    if (m_next)
        m_next->setVisible(true);
}

void SceneButtons::unhook() {
    m_clicks.clear();
    m_next.reset();
    m_skip.reset();
}

}  // namespace sudrovan
