#pragma once
// Step of the vehicle screen (main frame 2). The chooser clip "stepMC" makes the choice itself;
// the step wires the main clip's "nextBtn", which ends the chooser and asks for the next step.
// Owned by the navigator.
#include <memory>

#include "runtime/display/Clip.h"
#include "webgame/interfaces/IGameStep.h"
#include "webgame/utils/EventMap.h"

namespace sudrovan {

class VehicleChooserClip;

class GameStep1 : public IGameStep {
  public:
    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

    std::shared_ptr<VehicleChooserClip> m_stepMC;
    EventMap m_eventMap;

  private:
    void onNext();
};

}  // namespace sudrovan
