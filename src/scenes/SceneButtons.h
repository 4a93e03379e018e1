#pragma once
// The main stage clip's two buttons as a scene clip meets them: "btnNext" hidden until the task
// is complete, "skipBtn" shown from the start, both calling the scene's teardown. Owned by the
// scene; its listeners come off with `release` or with it.
#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class SceneButtons {
  public:
    // Finds the buttons on `main` (the scene's parent, which may be null in tests), hides the next
    // button, shows the skip button and subscribes `leave` to both.
    void attach(rt::DisplayObject* main, const std::function<void()>& leave);
    void showNext();
    void release();
    const std::shared_ptr<rt::DisplayObject>& next() const { return m_next; }

  private:
    std::shared_ptr<rt::DisplayObject> m_next;
    std::shared_ptr<rt::DisplayObject> m_skip;
    rt::SubscriptionSet m_clicks;
};

// Shows the system pointer on the running stage.
void showSystemPointer();
// Sends the request for the next step on the bus.
void askForNextStep();

}  // namespace sudrovan
