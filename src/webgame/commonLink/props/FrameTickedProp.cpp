#include "webgame/commonLink/props/FrameTickedProp.h"

#include "runtime/events/EventTypes.h"

namespace sudrovan {

FrameTickedProp::FrameTickedProp(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    stop();
    m_onFrame = [this] { step(); };
    m_onRemoved = [this](rt::Event& e) {
        if (e.target() == this)
            dispose();
    };
    m_onAdded = [this](rt::Event& e) {
        if (e.target() != this || m_disposed)
            return;
        addEventListener(rt::events::ENTER_FRAME, m_onFrame);
        addEventListener(rt::events::REMOVED_FROM_STAGE, m_onRemoved);
    };
    addEventListener(rt::events::ADDED_TO_STAGE, m_onAdded);
}

void FrameTickedProp::dispose() {
    m_disposed = true;
    removeEventListener(rt::events::ENTER_FRAME, m_onFrame);
    removeEventListener(rt::events::REMOVED_FROM_STAGE, m_onRemoved);
    removeEventListener(rt::events::ADDED_TO_STAGE, m_onAdded);
}

}  // namespace sudrovan
