#pragma once
// A scene clip's hold on the main stage clip's "btnNext" and "skipBtn": on start the next button
// hides and the skip button shows, both ending the scene; the teardown lets go of both.
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class SceneButtons {
  public:
    // `scene` reaches the main clip as its parent; `onEnd` runs on a click of either button.
    void hook(const rt::DisplayObject& scene, const rt::Listener& onEnd);
    void showNext();
    void unhook();

  private:
    std::shared_ptr<rt::DisplayObject> m_next;
    std::shared_ptr<rt::DisplayObject> m_skip;
    rt::SubscriptionSet m_clicks;
};

}  // namespace sudrovan
