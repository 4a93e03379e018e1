#pragma once
// One step of the game's sequence; the navigator owns the live one, calls `play` once with the
// main stage clip (already on the step's frame) and `dispose` before the next step.
#include <memory>

#include "runtime/display/Clip.h"

namespace sudrovan {

class IGameStep {
  public:
    virtual ~IGameStep() = default;
    virtual void play(std::shared_ptr<rt::Clip> main) = 0;
    // Must bear a second call: a step may dispose itself before it asks for the next step.
    virtual void dispose() = 0;
};

}  // namespace sudrovan
