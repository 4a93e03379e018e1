/*
 * Puts a holder on the stage that looks at its tweens each frame and leaves once none is active.
 */
#include "webgame/gameHelp/FleetingEffect.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

std::shared_ptr<FleetingEffect> FleetingEffect::start(rt::Stage& stage) {
    auto effect = std::make_shared<FleetingEffect>();
    effect->setName("effect");
    effect->setMouseEnabled(false);
    effect->setMouseChildren(false);
    stage.addChild(effect);
    effect->m_onFrame =
        rt::listen(*effect, rt::events::ENTER_FRAME, [e = effect.get()] { e->onFrame(); });
    return effect;
}

void FleetingEffect::onFrame() {
    // A follow-up tween must be held by the time this looks, or the holder goes without it.
    if (m_tweens.active())
        return;
    m_onFrame.reset();
    if (auto* holder = parent())
        holder->removeChild(*this);
}

}  // namespace sudrovan
