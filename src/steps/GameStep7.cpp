#include "steps/GameStep7.h"

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "steps/childStep/StepParts.h"

namespace sudrovan {

using stepParts::child;
using stepParts::guarded;

GameStep7::GameStep7() {
    m_onChange = guarded(m_alive, [this](rt::Event&) { onChange(); });
}

void GameStep7::play(std::shared_ptr<rt::Clip> main) {
    NormalBaseGameStep::play(std::move(main));
    if (m_main)
        m_main->stop();
    if (!m_pet)
        return;
    m_help = std::make_unique<MoveOverHelp>();
    std::weak_ptr<bool> alive = m_alive;
    m_help->setData(
        m_pet, "topCar", "box", std::string("hands"),
        [this, alive] {
            if (alive.lock())
                showNext();
        },
        child<rt::Container>(m_main, "aaa"));
    m_help->addEventListener(rt::events::CHANGE, m_onChange);
    m_help->radius(RADIUS);
    if (m_progressBar)
        m_progressBar->setTotal(m_help->getBoxLen());
}

void GameStep7::onChange() {
    showProgessBar();
    if (m_progressBar)
        m_progressBar->setValue(m_progressBar->value() + 1);
}

void GameStep7::dispose() {
    if (m_help) {
        m_help->removeEventListener(rt::events::CHANGE, m_onChange);
        m_help->dispose();
    }
    if (auto* app = rt::Application::current())
        app->stage().setCursorVisible(true);
    NormalBaseGameStep::dispose();
}

}  // namespace sudrovan
