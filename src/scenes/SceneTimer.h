#pragma once
// The one pending delayed action of a scene: a new delay replaces the old one, and cancelling (or
// the slot going away) makes sure it never runs.
#include <functional>

namespace sudrovan {

class SceneTimer {
  public:
    SceneTimer() = default;
    SceneTimer(const SceneTimer&) = delete;
    SceneTimer& operator=(const SceneTimer&) = delete;
    ~SceneTimer() { cancel(); }

    void after(double ms, std::function<void()> action);
    void cancel();
    bool pending() const { return m_id != 0; }

  private:
    int m_id = 0;
};

}  // namespace sudrovan
