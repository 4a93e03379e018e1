#include "webgame/gameHelp/ElasticBtnHelps.h"

#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {
constexpr double GROW = 1.1;
constexpr double SECONDS = 1.0;
}  // namespace

ElasticBtnHelps::ElasticBtnHelps() : m_state(std::make_shared<State>()) {
    // The listeners share the state, not this object: they outlive it on the button.
    m_onOver = [state = m_state] { state->over(); };
    m_onOut = [state = m_state] { state->out(); };
}

void ElasticBtnHelps::setData(const std::shared_ptr<rt::DisplayObject>& button) {
    dispose();
    if (!button)
        return;
    m_state->button = button;
    m_state->scaleX = button->scaleX();
    m_state->scaleY = button->scaleY();
    button->addEventListener(rt::events::ROLL_OVER, m_onOver);
    button->addEventListener(rt::events::ROLL_OUT, m_onOut);
    if (auto clip = std::dynamic_pointer_cast<rt::Clip>(button)) {
        clip->setButtonMode(true);
        clip->setUseHandCursor(true);
    }
}

void ElasticBtnHelps::dispose() {
    if (auto b = m_state->button.lock()) {
        b->removeEventListener(rt::events::ROLL_OVER, m_onOver);
        b->removeEventListener(rt::events::ROLL_OUT, m_onOut);
    }
    m_state->button.reset();
}

void ElasticBtnHelps::State::over() const {
    auto b = button.lock();
    auto* app = rt::Application::current();
    if (!b || !app)
        return;
    b->setGlow(rt::GlowFilter{0xFFFFFF, 1.0, 10, 2});
    app->tweens().to(b, SECONDS, {{"scaleX", scaleX * GROW}, {"scaleY", scaleY * GROW}},
                     rt::Ease::ElasticOut);
}

void ElasticBtnHelps::State::out() const {
    auto b = button.lock();
    auto* app = rt::Application::current();
    if (!b || !app)
        return;
    b->setGlow(std::nullopt);
    app->tweens().to(b, SECONDS, {{"scaleX", scaleX}, {"scaleY", scaleY}}, rt::Ease::ElasticOut);
}

}  // namespace sudrovan
