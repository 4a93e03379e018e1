#pragma once
// Base of the washing steps that drive their own work once a tool is taken: the vehicle frame,
// the hidden next button, the skip button, the progress bar (both optional here) and the gold
// score, with the button listeners in one event map. Owned by the navigator.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Listener.h"
#include "webgame/commonLink/ProgressBar.h"
#include "webgame/interfaces/IGameStep.h"
#include "webgame/utils/EventMap.h"

namespace sudrovan {

class NormalBaseGameStep : public IGameStep {
  public:
    NormalBaseGameStep();
    ~NormalBaseGameStep() override;
    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

  protected:
    void showProgessBar();
    void showNext();
    virtual void onSkipGameClick(rt::Event& event);
    virtual void onNextGameClick(rt::Event& event);

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    EventMap m_eventMap;
    std::shared_ptr<rt::Clip> m_main;
    std::shared_ptr<rt::Clip> m_pet;
    std::shared_ptr<rt::DisplayObject> m_nextBtn;
    std::shared_ptr<rt::DisplayObject> m_skipBtn;
    std::shared_ptr<ProgressBar> m_progressBar;
    bool m_isShowProgressBar = false;

  private:
    void stopButtons();

    bool m_isShow = false;
    bool m_runEnd = false;
    rt::Listener m_onNext;
    rt::Listener m_onSkip;
};

}  // namespace sudrovan
