/*
 * Connects a scene to the next and skip buttons it shares with other scenes on the main clip.
 * attach hides next and shows skip, showNext reveals next once the task is done, and release takes
 * the click listeners off.
 */
#include "scenes/SceneButtons.h"

#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

void SceneButtons::attach(rt::DisplayObject* main, const std::function<void()>& leave) {
    // Attaching again must not leave the former scene's listeners on the buttons, or one click
    // would leave twice.
    release();
    // A null main or one without children leaves both buttons empty, and the checks below skip
    // them.
    auto* holder = dynamic_cast<rt::Container*>(main);
    m_next = holder ? holder->getChildByName("btnNext") : nullptr;
    m_skip = holder ? holder->getChildByName("skipBtn") : nullptr;
    // The press is answered before the scene goes: the sound carries over to the next screen.
    const auto answered = [leave] {
        MusicController::getInstance().playSound(FeedbackSound::TAP, 1);
        leave();
    };
    if (m_next) {
        m_next->setVisible(false);
        m_clicks.listen(*m_next, rt::events::CLICK, answered);
    }
    if (m_skip) {
        m_skip->setVisible(true);
        m_clicks.listen(*m_skip, rt::events::CLICK, answered);
    }
}

void SceneButtons::showNext() {
    if (m_next)
        m_next->setVisible(true);
}

void SceneButtons::release() {
    // The buttons stay referenced and keep their visibility; only the clicks end.
    m_clicks.clear();
}

void showSystemPointer() {
    if (auto* app = rt::Application::current())
        app->stage().setCursorVisible(true);
}

void askForNextStep() {
    API::eventListener().send(GameType::NEXT_GAME);
}

}  // namespace sudrovan
