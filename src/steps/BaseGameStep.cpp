#include "steps/BaseGameStep.h"

#include "runtime/core/Trace.h"
#include "runtime/events/EventTypes.h"
#include "steps/childStep/StepParts.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"

namespace sudrovan {

using stepParts::guarded;

BaseGameStep::BaseGameStep() {
    m_onDown = guarded(m_alive, [this](rt::Event& e) { onMouseDown(e); });
    m_onUp = guarded(m_alive, [this](rt::Event& e) { onMouseUp(e); });
    m_onFrame = guarded(m_alive, [this](rt::Event& e) { onEnterFrame(e); });
    m_onNext = guarded(m_alive, [this](rt::Event& e) { onNextGameClick(e); });
    m_onSkip = guarded(m_alive, [this](rt::Event& e) { onSkipGameClick(e); });
}

BaseGameStep::~BaseGameStep() = default;

void BaseGameStep::play(std::shared_ptr<rt::Clip> main) {
    m_main = std::move(main);
    m_pet = stepParts::child<rt::Clip>(m_main, "pet");
    m_nextBtn = stepParts::child(m_main, "btnNext");
    m_skipBtn = stepParts::child(m_main, "skipBtn");
    m_progressBar = stepParts::child<ProgressBar>(m_main, "progressBar");
    if (!m_pet || !m_nextBtn || !m_skipBtn || !m_progressBar)
        rt::trace(
            "BaseGameStep: the frame lacks \"pet\", \"btnNext\", \"skipBtn\" or "
            "\"progressBar\"");
    if (m_pet)
        m_pet->gotoAndStop(DataVo::petNo);
    if (m_nextBtn)
        m_nextBtn->addEventListener(rt::events::CLICK, m_onNext);
    if (m_skipBtn)
        m_skipBtn->addEventListener(rt::events::CLICK, m_onSkip);
    if (m_progressBar) {
        m_progressBar->setVisible(false);
        m_progressBar->init();
    }
    if (m_nextBtn) {
        m_nextBtn->setVisible(false);
        CursorManager::getInstance().addDynamic(m_nextBtn);
    }
    m_stage = stepParts::stage();
    if (m_stage)
        m_stage->addEventListener(rt::events::MOUSE_DOWN, m_onDown);
    stepParts::showGold(m_main);
}

void BaseGameStep::onMouseDown(rt::Event&) {
    if (m_hasComplete)
        return;
    if (m_pet)
        m_pet->addEventListener(rt::events::ENTER_FRAME, m_onFrame);
    if (m_stage)
        m_stage->addEventListener(rt::events::MOUSE_UP, m_onUp);
}

void BaseGameStep::onEnterFrame(rt::Event&) {}

void BaseGameStep::onMouseUp(rt::Event&) {
    if (m_stage)
        m_stage->removeEventListener(rt::events::MOUSE_UP, m_onUp);
    if (m_pet)
        m_pet->removeEventListener(rt::events::ENTER_FRAME, m_onFrame);
}

void BaseGameStep::showProgessBar() {
    if (m_isShow || m_isShowProgressBar)
        return;
    m_isShowProgressBar = true;
    if (m_progressBar) {
        m_progressBar->show();
        m_progressBar->setValue(0);
    }
}

void BaseGameStep::showNext() {
    if (m_runEnd)
        return;
    m_runEnd = true;
    m_isShow = true;
    stepParts::completionDisplay(m_nextBtn, m_progressBar);
}

void BaseGameStep::onSkipGameClick(rt::Event&) {
    leave();
}

void BaseGameStep::onNextGameClick(rt::Event&) {
    leave();
}

void BaseGameStep::leave() {
    if (m_nextBtn)
        m_nextBtn->removeEventListener(rt::events::CLICK, m_onNext);
    if (m_skipBtn)
        m_skipBtn->removeEventListener(rt::events::CLICK, m_onSkip);
    MusicController::getInstance().playSound(MusicNameDefined::btn_hide, 1);
    dispose();
    // The navigator disposes and replaces this step during the send: nothing of it is used after.
    API::eventListener().send(GameType::NEXT_GAME);
}

void BaseGameStep::dispose() {
    if (m_stage) {
        m_stage->removeEventListener(rt::events::MOUSE_DOWN, m_onDown);
        m_stage->removeEventListener(rt::events::MOUSE_UP, m_onUp);
    }
    if (m_pet)
        m_pet->removeEventListener(rt::events::ENTER_FRAME, m_onFrame);
    if (m_nextBtn)
        m_nextBtn->removeEventListener(rt::events::CLICK, m_onNext);
    if (m_skipBtn)
        m_skipBtn->removeEventListener(rt::events::CLICK, m_onSkip);
    CursorManager::getInstance().clearAllDynamic();
    CursorManager::getInstance().addHandsItem(nullptr);
}

}  // namespace sudrovan
