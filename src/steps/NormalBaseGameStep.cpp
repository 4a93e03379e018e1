/*
 * Wires the next and skip buttons through one event map, skipping a button that is absent. They
 * are looked at only after takeParts has run, and both lead to leave, with a different flag.
 */
#include "steps/NormalBaseGameStep.h"

#include "runtime/events/EventTypes.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

void NormalBaseGameStep::play(std::shared_ptr<rt::Clip> main) {
    takeParts(std::move(main), "NormalBaseGameStep", false);
    if (m_nextBtn)
        m_eventMap.addListener(m_nextBtn, rt::events::CLICK,
                               [this](rt::Event& e) { onNextGameClick(e); });
    if (m_skipBtn)
        m_eventMap.addListener(m_skipBtn, rt::events::CLICK,
                               [this](rt::Event& e) { onSkipGameClick(e); });
}

// Empties the whole map, so listeners a subclass has added to m_eventMap go with the buttons.
void NormalBaseGameStep::stopButtons() {
    m_eventMap.removeAllListener();
}

void NormalBaseGameStep::onSkipGameClick(rt::Event&) {
    // The step leaves without the button's own sound; the press is still answered.
    MusicController::getInstance().playSound(FeedbackSound::TAP, 1);
    leave(false);
}

void NormalBaseGameStep::onNextGameClick(rt::Event&) {
    leave(true);
}

void NormalBaseGameStep::dispose() {
    m_eventMap.removeAllListener();
    releaseCursor();
}

}  // namespace sudrovan
