#pragma once
// The scene clip of main frame 14: frame N holds vehicle N's last task as the child "mc" (a
// drag-to-target or rub-areas scene). It turns the child's "endOK" into the main clip's next
// button and ends the child when the player leaves.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "scenes/SceneButtons.h"

namespace sudrovan {

class VehicleTaskClip : public rt::Clip {
  public:
    explicit VehicleTaskClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "VehicleTaskClip"; }

    // Ends the child scene, lets go of the buttons and asks for the next step. Bears a second
    // call.
    void distory();

  private:
    void start();
    void unhook();

    std::weak_ptr<VehicleTaskClip> m_self;
    bool m_live = false;
    SceneButtons m_buttons;
    rt::Subscription m_endOK;
    rt::Subscription m_removed;
};

}  // namespace sudrovan
