#pragma once
// The owner of an effect that nobody else keeps (a squash, a burst of stars): a holder on top of
// the stage that owns the effect's tweens and pictures, takes no presses, and takes itself off
// the stage once its last tween has ended. A tween it holds that is cut short stops there.
#include <memory>

#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"
#include "runtime/tween/TweenHandle.h"

namespace sudrovan {

class FleetingEffect : public rt::Container {
  public:
    // A new holder on top of `stage`.
    static std::shared_ptr<FleetingEffect> start(rt::Stage& stage);
    std::string typeName() const override { return "FleetingEffect"; }

    void hold(rt::TweenHandle tween) { m_tweens.add(std::move(tween)); }

  private:
    void onFrame();

    rt::TweenSet m_tweens;
    rt::Subscription m_onFrame;
};

}  // namespace sudrovan
