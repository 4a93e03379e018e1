#pragma once
// A step with no logic of its own: it stops the main stage clip, and the scene clip drawn on that
// frame does the work and asks for the next step itself.
#include "runtime/display/Clip.h"
#include "webgame/interfaces/IGameStep.h"

namespace sudrovan {

class PassThroughStep : public IGameStep {
  public:
    void play(std::shared_ptr<rt::Clip> main) override {
        if (main)
            main->stop();
    }
    void dispose() override {}
};

}  // namespace sudrovan
