/*
 * A click on the next button first ends the vehicle chooser, if there is one, and then asks for
 * the next step.
 */
#include "steps/GameStep1.h"

#include "runtime/events/EventTypes.h"
#include "scenes/VehicleChooserClip.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"

namespace sudrovan {

void GameStep1::play(std::shared_ptr<rt::Clip> main) {
    if (!main)
        return;
    m_stepMC = std::dynamic_pointer_cast<VehicleChooserClip>(main->getChildByName("stepMC"));
    if (auto next = main->getChildByName("nextBtn"))
        m_eventMap.addListener(next, rt::events::CLICK, [this] { onNext(); });
}

void GameStep1::onNext() {
    if (m_stepMC)
        m_stepMC->distory();
    // Sent last, since whoever hears it may dispose of this step.
    API::eventListener().send(GameType::NEXT_GAME);
}

void GameStep1::dispose() {
    m_eventMap.removeAllListener();
}

}  // namespace sudrovan
