/*
 * Runs a subclass's step on frame ticks between being added to the stage and being removed or
 * disposed. Disposal is final: adding the prop again starts nothing.
 */
#include "webgame/commonLink/props/FrameTickedProp.h"

#include "runtime/events/EventTypes.h"

namespace sudrovan {

FrameTickedProp::FrameTickedProp(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    stop();
    // The virtual step is reached only from later ticks, never during construction, when the
    // subclass part does not exist yet.
    const rt::Listener onFrame = [this] { step(); };
    const rt::Listener onRemoved = [this](rt::Event& e) {
        if (e.target() == this)
            dispose();
    };
    m_onAdded =
        rt::listen(*this, rt::events::ADDED_TO_STAGE, [this, onFrame, onRemoved](rt::Event& e) {
            if (e.target() != this || m_disposed)
                return;
            m_onStage.listen(*this, rt::events::ENTER_FRAME, onFrame);
            m_onStage.listen(*this, rt::events::REMOVED_FROM_STAGE, onRemoved);
        });
}

void FrameTickedProp::dispose() {
    m_disposed = true;
    m_onStage.clear();
    m_onAdded.reset();
}

}  // namespace sudrovan
