#pragma once
// Hover effect of one button: a white glow and an elastic grow by 10% while the pointer is over
// it, until `dispose` or until this object goes.
#include <memory>

#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"
#include "runtime/tween/TweenHandle.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class ElasticBtnHelps : public IDispose {
  public:
    ElasticBtnHelps();

    // Remembers the button and its scales and starts listening for the pointer.
    void setData(const std::shared_ptr<rt::DisplayObject>& button);
    // Stops listening; the button keeps its current scale and glow.
    void dispose() override;
    // The button is still there and listened to.
    bool attached() const { return !m_state->button.expired() && !m_listening.empty(); }

  private:
    struct State {
        std::weak_ptr<rt::DisplayObject> button;
        double scaleX = 1;
        double scaleY = 1;
        // The grow or shrink under way; it goes on after `dispose`, and stops with this object.
        rt::TweenHandle grow;
        void over();
        void out();
    };
    std::shared_ptr<State> m_state;
    rt::SubscriptionSet m_listening;
};

}  // namespace sudrovan
