/*
 * Leaves the wiping to a MoveOverHelp detector and turns its signals into step progress. Each
 * CHANGE moves the bar by one, and the callback given to setData reveals the next button. Without
 * a vehicle no detector is made.
 */
#include "steps/GameStep7.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "steps/childStep/StepParts.h"

namespace sudrovan {

using stepParts::child;

void GameStep7::play(std::shared_ptr<rt::Clip> main) {
    NormalBaseGameStep::play(std::move(main));
    if (m_main)
        m_main->stop();
    if (!m_pet)
        return;
    m_help = std::make_unique<MoveOverHelp>();
    // The detector dies with this step, so its callback never outlives it.
    m_help->setData(
        m_pet, "topCar", "box", std::string("hands"), [this] { showNext(); },
        child<rt::Container>(m_main, "aaa"));
    m_onChange = rt::listen(*m_help, rt::events::CHANGE, [this] { onChange(); });
    m_help->radius(RADIUS);
    // The total is the detector's box count, matching the single unit onChange adds.
    if (m_progressBar)
        m_progressBar->setTotal(m_help->getBoxLen());
}

void GameStep7::onChange() {
    showProgessBar();
    if (m_progressBar)
        m_progressBar->setValue(m_progressBar->value() + 1);
}

void GameStep7::dispose() {
    // Unsubscribed first, so nothing sent during the detector's disposal can move the bar.
    m_onChange.reset();
    if (m_help)
        m_help->dispose();
    if (rt::Stage* stage = m_main ? m_main->stage() : nullptr)
        stage->setCursorVisible(true);
    NormalBaseGameStep::dispose();
}

}  // namespace sudrovan
