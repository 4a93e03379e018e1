#pragma once
// The scene clip of main frame 14: frame N holds vehicle N's last task as the child "mc" (a
// drag-to-target or rub-areas scene). It turns the child's "endOK" into the main clip's next
// button and ends the child when the player leaves.
#include <memory>

#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"

namespace sudrovan {

class VehicleTaskClip : public SceneClip {
  public:
    explicit VehicleTaskClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "VehicleTaskClip"; }

  private:
    void start();
    void release() override;

    rt::Subscription m_endOK;
};

}  // namespace sudrovan
