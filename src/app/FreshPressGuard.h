#pragma once
// Keeps a panel or dialog that has just opened from taking the rest of the gesture that opened
// it: for a short while after `arm`, presses, releases and clicks inside it stop at the panel
// (in the capture phase) before they reach its buttons. The time is the clock of the stage the
// panel goes on. Owned by the panel's owner.
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class FreshPressGuard {
  public:
    static constexpr double DEFAULT_MS = 300;

    explicit FreshPressGuard(double ms = DEFAULT_MS) : m_ms(ms) {}
    // Starts the quiet time now, on `panel`, which is on `stage` or about to go on it (a previous
    // panel is let go).
    void arm(rt::DisplayObject& panel, rt::Stage& stage);
    void release() { m_subscriptions.clear(); }
    bool quiet() const;

  private:
    double m_ms;
    double m_openedAt = 0;
    std::weak_ptr<const rt::Stage> m_stage;
    rt::SubscriptionSet m_subscriptions;
};

}  // namespace sudrovan
