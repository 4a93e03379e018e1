#pragma once
// What the two washing step bases share: the vehicle frame, the hidden next button, the skip
// button, the progress bar and the gold score found on the step's frame, the once-only pop-up of
// the bar and of the next button, the end of the work (gold, then the next button, once) and the
// way out to the next step. The bases differ in how the
// work is driven and in how they hold their button listeners.
#include <memory>

#include "runtime/display/Clip.h"
#include "webgame/commonLink/ProgressBar.h"
#include "webgame/interfaces/IGameStep.h"

namespace sudrovan {

class WashStepBase : public IGameStep {
  protected:
    // Finds the parts on `main`'s frame, turns "pet" to the chosen vehicle, hides the next button
    // and the bar and shows the score. Names the missing required parts in the log.
    void takeParts(std::shared_ptr<rt::Clip> main, const char* who, bool needsBar);
    void showProgessBar();
    void showNext();
    // The work is done: the first call sends the gold effect and shows the next button.
    void finishWork();
    bool workDone() const { return m_workDone; }
    // Stops the buttons, sounds the way out if asked, disposes the step and asks for the next.
    void leave(bool sound);
    // The step's hand item and dynamic cursor buttons go.
    static void releaseCursor();
    virtual void stopButtons() = 0;

    std::shared_ptr<rt::Clip> m_main;
    std::shared_ptr<rt::Clip> m_pet;
    std::shared_ptr<rt::DisplayObject> m_nextBtn;
    std::shared_ptr<rt::DisplayObject> m_skipBtn;
    std::shared_ptr<ProgressBar> m_progressBar;
    bool m_isShowProgressBar = false;

  private:
    bool m_isShow = false;
    bool m_runEnd = false;
    bool m_workDone = false;
};

}  // namespace sudrovan
