#pragma once
// The one pending delayed action of a scene: a new delay replaces the old one, and cancelling (or
// the slot going away) makes sure it never runs.
#include <functional>

#include "runtime/time/TimerHandle.h"

namespace sudrovan {

class SceneTimer {
  public:
    void after(double ms, std::function<void()> action);
    void cancel();
    bool pending() const { return m_timer.pending(); }

  private:
    rt::TimerHandle m_timer;
};

}  // namespace sudrovan
