#pragma once
// The grown-up check in front of every page outside the game: a button that must be pressed and
// held for three seconds, and a close button. Made by the promotion service for one request; it
// removes itself when passed or closed.
#include <functional>
#include <memory>

#include "app/FreshPressGuard.h"
#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class GrownUpCheck : public rt::Container {
  public:
    static constexpr double HOLD_MS = 3000;

    static std::shared_ptr<GrownUpCheck> create(double stageWidth, double stageHeight,
                                                std::function<void()> passed,
                                                std::function<void()> closed);
    GrownUpCheck(std::function<void()> passed, std::function<void()> closed);
    std::string typeName() const override { return "GrownUpCheck"; }

    // Closes without passing (the back key, say).
    void cancel();

  private:
    void build(double w, double h);
    void press();
    void release();
    void tick();
    void drawRing(double fraction);
    void finish(bool passed);

    std::function<void()> m_passed, m_closed;
    std::shared_ptr<rt::Container> m_hold, m_close, m_ring;
    double m_pressedAt = -1;
    bool m_done = false;
    FreshPressGuard m_fresh;
    rt::SubscriptionSet m_buttons;
    rt::Subscription m_onTick;
};

}  // namespace sudrovan
