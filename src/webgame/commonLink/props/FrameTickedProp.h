#pragma once
// A washing prop that does its own work on every frame tick while it is on the stage, and lets go
// of its ticks for good when it is disposed or leaves the stage. Base of the sponge and the towel.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class FrameTickedProp : public rt::Clip, public IDispose {
  public:
    void dispose() override;
    // One frame of the prop's own work (the frame tick calls it).
    virtual void step() = 0;

  protected:
    explicit FrameTickedProp(std::shared_ptr<const rt::Timeline> timeline);

  private:
    bool m_disposed = false;
    rt::Subscription m_onAdded;
    rt::SubscriptionSet m_onStage;
};

}  // namespace sudrovan
