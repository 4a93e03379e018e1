#pragma once
// Base of a washing step whose work runs while the player presses: between a press on the stage
// and its release the subclass's `onEnterFrame` runs on every frame of the vehicle clip. Also the
// vehicle frame, the hidden next button, the skip button, the progress bar and the gold score.
// Owned by the navigator, like every step.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "steps/WashStepBase.h"

namespace sudrovan {

class BaseGameStep : public WashStepBase {
  public:
    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

  protected:
    virtual void onMouseDown(rt::Event& event);
    virtual void onEnterFrame(rt::Event& event);
    virtual void onMouseUp(rt::Event& event);
    virtual void onSkipGameClick(rt::Event& event);
    virtual void onNextGameClick(rt::Event& event);

    bool m_hasComplete = false;

  private:
    void stopButtons() override;

    std::shared_ptr<rt::DisplayObject> m_stage;
    rt::SubscriptionSet m_buttons;
    rt::Subscription m_onDown;
    // The release and the per-frame work, between a press and its release.
    rt::SubscriptionSet m_press;
};

}  // namespace sudrovan
