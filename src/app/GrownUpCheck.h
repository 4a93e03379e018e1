#pragma once
// The grown-up check in front of every page outside the game: a sum written in digits with four
// answers to choose from, two sums right in a row, a new sum after every answer; and a close
// button. Holding a button or tapping at random does not pass it (one chance in sixteen). Made
// by its owner for one request; it removes itself when passed or closed.
#include <functional>
#include <memory>

#include "app/FreshPressGuard.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class GrownUpCheck : public rt::Container {
  public:
    static constexpr int ROUNDS = 2;   // right answers in a row
    static constexpr int CHOICES = 4;  // answers shown per sum

    // For `stage`, which it covers; its owner puts it there.
    static std::shared_ptr<GrownUpCheck> create(rt::Stage& stage, std::function<void()> passed,
                                                std::function<void()> closed);
    GrownUpCheck(rt::Stage& stage, std::function<void()> passed, std::function<void()> closed);
    std::string typeName() const override { return "GrownUpCheck"; }

    // Closes without passing (the back key, say).
    void cancel();
    // Closes and calls neither handler: its owner is going.
    void dismiss();

  private:
    void build(double w, double h);
    void ask();
    void answer(bool right);
    void finish(bool passed);

    int roll(int lo, int hi);

    // The stage's random source draws the sums.
    std::weak_ptr<rt::Stage> m_stage;
    std::function<void()> m_passed, m_closed;
    std::shared_ptr<rt::Container> m_panel, m_choices, m_close;
    std::shared_ptr<rt::TextField> m_question;
    int m_rightInARow = 0;
    bool m_done = false;
    FreshPressGuard m_fresh;
    rt::SubscriptionSet m_buttons;
};

}  // namespace sudrovan
