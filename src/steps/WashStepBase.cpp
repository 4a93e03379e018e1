/*
 * Gathers the named parts of a washing step's frame and runs the end of the step on them.
 * takeParts has to come first: the other methods work on the pointers it stores and pass over
 * those it did not find. finishWork sends the gold effect and then calls showNext, and leave
 * closes the step. Separate flags let the bar, the next button and the gold each come once per
 * object.
 */
#include "steps/WashStepBase.h"

#include <string>

#include "runtime/core/Trace.h"
#include "steps/childStep/StepParts.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/type/EffectType.h"

namespace sudrovan {

void WashStepBase::takeParts(std::shared_ptr<rt::Clip> main, const char* who, bool needsBar) {
    m_main = std::move(main);
    m_pet = stepParts::child<rt::Clip>(m_main, "pet");
    m_nextBtn = stepParts::child(m_main, "btnNext");
    m_skipBtn = stepParts::child(m_main, "skipBtn");
    m_progressBar = stepParts::child<ProgressBar>(m_main, "progressBar");
    // A missing part is only logged: its pointer stays null and the uses below test for that. With
    // needsBar false, a frame without "pet" and "progressBar" logs nothing.
    if (!m_nextBtn || !m_skipBtn || (needsBar && (!m_pet || !m_progressBar)))
        rt::trace(std::string(who) + ": the frame lacks " +
                  (needsBar ? "\"pet\", \"btnNext\", \"skipBtn\" or \"progressBar\""
                            : "\"btnNext\" or \"skipBtn\""));
    if (m_pet)
        m_pet->gotoAndStop(DataVo::petNo);
    if (m_progressBar) {
        m_progressBar->setVisible(false);
        m_progressBar->init();
    }
    if (m_nextBtn) {
        m_nextBtn->setVisible(false);
        CursorManager::getInstance().addDynamic(m_nextBtn);
    }
    stepParts::showGold(m_main);
}

void WashStepBase::showProgessBar() {
    // After showNext has set m_isShow, a late call must not bring the bar back beside the next
    // button.
    if (m_isShow || m_isShowProgressBar || !m_progressBar)
        return;
    m_isShowProgressBar = true;
    m_progressBar->show();
    m_progressBar->setValue(0);
}

void WashStepBase::showNext() {
    if (m_runEnd)
        return;
    m_runEnd = true;
    m_isShow = true;
    stepParts::completionDisplay(m_main, m_nextBtn, m_progressBar);
}

void WashStepBase::finishWork() {
    if (m_workDone)
        return;
    m_workDone = true;
    // The bus delivers before send returns, so the gold effect has been handled by the time the
    // next button pops up.
    API::eventListener().send(GameType::EFFECT, std::string(EffectType::ADD_GOLD));
    showNext();
}

void WashStepBase::leave(bool sound) {
    stopButtons();
    if (sound)
        MusicController::getInstance().playSound(MusicNameDefined::btn_hide, 1);
    dispose();
    // The navigator disposes and replaces this step during the send: nothing of it is used after.
    API::eventListener().send(GameType::NEXT_GAME);
}

void WashStepBase::releaseCursor() {
    CursorManager::getInstance().clearAllDynamic();
    CursorManager::getInstance().addHandsItem(nullptr);
}

}  // namespace sudrovan
