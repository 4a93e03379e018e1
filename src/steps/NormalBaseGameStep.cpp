#include "steps/NormalBaseGameStep.h"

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

NormalBaseGameStep::NormalBaseGameStep() {
    m_onNext = guarded(m_alive, [this](rt::Event& e) { onNextGameClick(e); });
    m_onSkip = guarded(m_alive, [this](rt::Event& e) { onSkipGameClick(e); });
}

NormalBaseGameStep::~NormalBaseGameStep() {
    m_eventMap.removeAllListener();
}

void NormalBaseGameStep::play(std::shared_ptr<rt::Clip> main) {
    m_main = std::move(main);
    m_pet = stepParts::child<rt::Clip>(m_main, "pet");
    if (m_pet)
        m_pet->gotoAndStop(DataVo::petNo);
    m_nextBtn = stepParts::child(m_main, "btnNext");
    m_skipBtn = stepParts::child(m_main, "skipBtn");
    if (!m_nextBtn || !m_skipBtn)
        rt::trace("NormalBaseGameStep: the frame lacks \"btnNext\" or \"skipBtn\"");
    if (m_nextBtn)
        m_eventMap.addListener(m_nextBtn, rt::events::CLICK, m_onNext);
    if (m_skipBtn)
        m_eventMap.addListener(m_skipBtn, rt::events::CLICK, m_onSkip);
    m_progressBar = stepParts::child<ProgressBar>(m_main, "progressBar");
    if (m_progressBar) {
        m_progressBar->setVisible(false);
        m_progressBar->init();
    }
    stepParts::showGold(m_main);
    if (m_nextBtn) {
        m_nextBtn->setVisible(false);
        CursorManager::getInstance().addDynamic(m_nextBtn);
    }
}

void NormalBaseGameStep::showProgessBar() {
    if (m_isShow || m_isShowProgressBar || !m_progressBar)
        return;
    m_isShowProgressBar = true;
    m_progressBar->show();
    m_progressBar->setValue(0);
}

void NormalBaseGameStep::showNext() {
    if (m_runEnd)
        return;
    m_runEnd = true;
    m_isShow = true;
    stepParts::completionDisplay(m_nextBtn, m_progressBar);
}

void NormalBaseGameStep::stopButtons() {
    if (m_nextBtn)
        m_eventMap.removeListener(m_nextBtn, rt::events::CLICK, m_onNext);
    if (m_skipBtn)
        m_eventMap.removeListener(m_skipBtn, rt::events::CLICK, m_onSkip);
}

void NormalBaseGameStep::onSkipGameClick(rt::Event&) {
    stopButtons();
    dispose();
    API::eventListener().send(GameType::NEXT_GAME);
}

void NormalBaseGameStep::onNextGameClick(rt::Event&) {
    stopButtons();
    MusicController::getInstance().playSound(MusicNameDefined::btn_hide, 1);
    dispose();
    API::eventListener().send(GameType::NEXT_GAME);
}

void NormalBaseGameStep::dispose() {
    m_eventMap.removeAllListener();
    CursorManager::getInstance().clearAllDynamic();
    CursorManager::getInstance().addHandsItem(nullptr);
}

}  // namespace sudrovan
