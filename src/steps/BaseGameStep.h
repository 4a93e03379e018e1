#pragma once
// Base of a washing step whose work runs while the player presses: between a press on the stage
// and its release the subclass's `onEnterFrame` runs on every frame of the vehicle clip. Also the
// vehicle frame, the hidden next button, the skip button, the progress bar and the gold score.
// Owned by the navigator, like every step.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Listener.h"
#include "webgame/commonLink/ProgressBar.h"
#include "webgame/interfaces/IGameStep.h"

namespace sudrovan {

class BaseGameStep : public IGameStep {
  public:
    BaseGameStep();
    ~BaseGameStep() override;
    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

  protected:
    virtual void onMouseDown(rt::Event& event);
    virtual void onEnterFrame(rt::Event& event);
    virtual void onMouseUp(rt::Event& event);
    void showProgessBar();
    void showNext();
    virtual void onSkipGameClick(rt::Event& event);
    virtual void onNextGameClick(rt::Event& event);

    // Lives as long as the step: subclasses tie their own listeners to it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<rt::Clip> m_main;
    std::shared_ptr<rt::Clip> m_pet;
    std::shared_ptr<rt::DisplayObject> m_nextBtn;
    std::shared_ptr<rt::DisplayObject> m_skipBtn;
    std::shared_ptr<ProgressBar> m_progressBar;
    bool m_isShowProgressBar = false;
    bool m_hasComplete = false;

  private:
    void leave();

    bool m_isShow = false;
    bool m_runEnd = false;
    std::shared_ptr<rt::DisplayObject> m_stage;
    rt::Listener m_onDown;
    rt::Listener m_onUp;
    rt::Listener m_onFrame;
    rt::Listener m_onNext;
    rt::Listener m_onSkip;
};

}  // namespace sudrovan
