#pragma once
// The scene of main frame 10: the repaired vehicle ready to go (frame N is vehicle N) and its
// start control "aaa". The control answers a tap 10 ms after the scene is shown; one tap ends the
// scene, without the next button ever showing. Lives while the main clip stands on its frame.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/time/TimerHandle.h"
#include "scenes/SceneButtons.h"

namespace sudrovan {

class TapToContinueClip : public rt::Clip {
  public:
    static constexpr double ARM_MS = 10;

    explicit TapToContinueClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "TapToContinueClip"; }

    // Ends the scene and asks for the next step; a second call does nothing.
    void distory();
    bool armed() const { return m_tap.active(); }

  private:
    void start();
    void arm();
    void onTap();
    // Cancels what the scene still has pending and lets go of the shared buttons.
    void release();

    std::weak_ptr<TapToContinueClip> m_self;
    rt::TimerHandle m_timer;
    rt::Subscription m_tap;
    SceneButtons m_buttons;
    rt::Subscription m_removed;
    enum class State { Waiting, Live, Ended } m_state = State::Waiting;
};

}  // namespace sudrovan
