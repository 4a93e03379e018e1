#pragma once
// The stage of the run, for a service class with one instance that is no node of the tree: the
// start-up hands it over (`useStage`), and the service reaches the platform, the clock and the
// random source through it, as a node does through its own stage. It belongs to the class, so an
// instance made anew after `resetInstance` has it too. Held weakly: once that stage has gone the
// service works as one without a platform, until the next run hands over its own.
#include <memory>

#include "runtime/display/Stage.h"

namespace sudrovan {

template <class T>
class RunStage {
  public:
    static void useStage(rt::Stage& stage) {
        stageSlot() = std::static_pointer_cast<rt::Stage>(stage.self());
    }
    // Null when none was handed over, or it has gone.
    static rt::Stage* runStage() { return stageSlot().lock().get(); }

  protected:
    RunStage() = default;

  private:
    static std::weak_ptr<rt::Stage>& stageSlot() {
        static std::weak_ptr<rt::Stage> stage;
        return stage;
    }
};

}  // namespace sudrovan
