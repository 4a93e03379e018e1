/*
 * Tweens a button between the scales it had when it was set and 1.1 times those, with a glow while
 * the pointer is over it. The button is held weakly, and its scales and tween sit in a state that
 * the listeners share.
 */
#include "webgame/gameHelp/ElasticBtnHelps.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {
constexpr double GROW = 1.1;
constexpr double SECONDS = 1.0;
}  // namespace

ElasticBtnHelps::ElasticBtnHelps() : m_state(std::make_shared<State>()) {}

void ElasticBtnHelps::setData(const std::shared_ptr<rt::DisplayObject>& button) {
    dispose();
    if (!button)
        return;
    m_state->button = button;
    // The scales are taken once, so rolling over again in mid-shrink aims at the same size and
    // does not add up. The button should be at its resting size here.
    m_state->scaleX = button->scaleX();
    m_state->scaleY = button->scaleY();
    m_listening.listen(*button, rt::events::ROLL_OVER, [state = m_state] { state->over(); });
    m_listening.listen(*button, rt::events::ROLL_OUT, [state = m_state] { state->out(); });
    if (auto clip = std::dynamic_pointer_cast<rt::Clip>(button)) {
        clip->setButtonMode(true);
        clip->setUseHandCursor(true);
    }
}

void ElasticBtnHelps::dispose() {
    // With the button forgotten as well, a late call of over or out does nothing.
    m_listening.clear();
    m_state->button.reset();
}

void ElasticBtnHelps::State::over() {
    auto b = button.lock();
    if (!b || !b->stage())
        return;
    b->setGlow(rt::GlowFilter{0xFFFFFF, 1.0, 10, 2});
    grow =
        b->stage()->tweens().to(b, SECONDS, {{"scaleX", scaleX * GROW}, {"scaleY", scaleY * GROW}},
                                {.ease = rt::Ease::ElasticOut});
}

void ElasticBtnHelps::State::out() {
    auto b = button.lock();
    if (!b || !b->stage())
        return;
    b->setGlow(std::nullopt);
    grow = b->stage()->tweens().to(b, SECONDS, {{"scaleX", scaleX}, {"scaleY", scaleY}},
                                   {.ease = rt::Ease::ElasticOut});
}

}  // namespace sudrovan
