#pragma once
// Help for a child who waits: when nothing has been pressed or moved for 3 s, the press that
// leads on pulses; after 6 s a hint hand points at it too. Any input puts both away and starts
// the wait again. Its owner tells it the target and the input, and ticks it once a frame.
#include <memory>

#include "runtime/display/Container.h"

namespace sudrovan {

class IdleHelp {
  public:
    static constexpr int PULSE_AFTER = 72;  // frames: 3 s at 24 fps
    static constexpr int HAND_AFTER = 144;  // 6 s

    ~IdleHelp() { putAway(); }

    // The object to help towards (null: none). A new one starts the wait again.
    void setTarget(const std::shared_ptr<rt::DisplayObject>& target);
    std::shared_ptr<rt::DisplayObject> target() const { return m_target.lock(); }
    // The child did something.
    void input();
    void tick();

    bool pulsing() const { return m_pulsing; }
    const std::shared_ptr<rt::DisplayObject>& hand() const { return m_hand; }

  private:
    void pulse();
    void showHand(rt::DisplayObject& target);
    void putAway();

    std::weak_ptr<rt::DisplayObject> m_target;
    int m_idleFrames = 0;
    bool m_pulsing = false;
    double m_baseScaleX = 1, m_baseScaleY = 1;
    std::shared_ptr<rt::DisplayObject> m_hand;
};

}  // namespace sudrovan
