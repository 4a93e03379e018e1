#pragma once
// The scene clip of main frame 7 (the siren repair): frame N holds vehicle N's `SirenDragScene`
// as "mc"; its "endOK" shows the next button. Lives while the main clip stands on its frame.
#include <memory>

#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"

namespace sudrovan {

class SirenRepairClip : public SceneClip {
  public:
    explicit SirenRepairClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "SirenRepairClip"; }

  private:
    void start();
    // Stops "Caluo" and ends the child's work.
    void release() override;

    rt::Subscription m_endOK;
};

}  // namespace sudrovan
