/*
 * Runs a step's work only between a press and its release. After play has wired the buttons and
 * the stage, onMouseDown fills m_press with the per-frame and release listeners, and onMouseUp
 * empties it again. A non-empty m_press therefore means that a press is under way.
 */
#include "steps/BaseGameStep.h"

#include "runtime/events/EventTypes.h"
#include "steps/childStep/StepParts.h"

namespace sudrovan {

void BaseGameStep::play(std::shared_ptr<rt::Clip> main) {
    takeParts(std::move(main), "BaseGameStep", true);
    if (m_nextBtn)
        m_buttons.listen(*m_nextBtn, rt::events::CLICK,
                         [this](rt::Event& e) { onNextGameClick(e); });
    if (m_skipBtn)
        m_buttons.listen(*m_skipBtn, rt::events::CLICK,
                         [this](rt::Event& e) { onSkipGameClick(e); });
    m_stage = stepParts::stageOf(m_main);
    if (m_stage)
        m_onDown =
            rt::listen(*m_stage, rt::events::MOUSE_DOWN, [this](rt::Event& e) { onMouseDown(e); });
}

void BaseGameStep::onMouseDown(rt::Event&) {
    // A second press before the release changes nothing: the work already runs.
    if (m_hasComplete || !m_press.empty())
        return;
    if (m_pet)
        m_press.listen(*m_pet, rt::events::ENTER_FRAME, [this](rt::Event& e) { onEnterFrame(e); });
    // The release is heard on the stage, not the vehicle, so letting go beside the vehicle still
    // ends the work.
    if (m_stage)
        m_press.listen(*m_stage, rt::events::MOUSE_UP, [this](rt::Event& e) { onMouseUp(e); });
}

void BaseGameStep::onEnterFrame(rt::Event&) {}

void BaseGameStep::onMouseUp(rt::Event&) {
    m_press.clear();
}

void BaseGameStep::onSkipGameClick(rt::Event&) {
    leave(true);
}

void BaseGameStep::onNextGameClick(rt::Event&) {
    leave(true);
}

void BaseGameStep::stopButtons() {
    m_buttons.clear();
}

// m_onDown goes first, so no new press can refill m_press.
void BaseGameStep::dispose() {
    m_onDown.reset();
    m_press.clear();
    m_buttons.clear();
    releaseCursor();
}

}  // namespace sudrovan
