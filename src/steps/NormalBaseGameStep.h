#pragma once
// Base of the washing steps that drive their own work once a tool is taken: the vehicle frame,
// the hidden next button, the skip button, the progress bar (both optional here) and the gold
// score, with the button listeners in one event map. Owned by the navigator.
#include <memory>

#include "runtime/display/Clip.h"
#include "steps/WashStepBase.h"
#include "webgame/utils/EventMap.h"

namespace sudrovan {

class NormalBaseGameStep : public WashStepBase {
  public:
    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

  protected:
    virtual void onSkipGameClick(rt::Event& event);
    virtual void onNextGameClick(rt::Event& event);

    EventMap m_eventMap;

  private:
    void stopButtons() override;
};

}  // namespace sudrovan
