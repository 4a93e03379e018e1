#pragma once
// The scene clip of main frame 7 (the siren repair): frame N holds vehicle N's `SirenDragScene`
// as "mc"; its "endOK" shows the next button. Lives while the main clip stands on its frame.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "scenes/SceneButtons.h"

namespace sudrovan {

class SirenRepairClip : public rt::Clip {
  public:
    explicit SirenRepairClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "SirenRepairClip"; }
    // Stops "Caluo", ends the child's work, lets go of the buttons and asks for the next step.
    // Bears being called twice.
    void distory();

  private:
    void start();

    std::weak_ptr<SirenRepairClip> m_self;
    SceneButtons m_buttons;
    rt::Subscription m_endOK;
    bool m_started = false;
};

}  // namespace sudrovan
