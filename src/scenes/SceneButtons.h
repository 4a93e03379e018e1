#pragma once
// The main stage clip's two buttons as a scene clip meets them: "btnNext" hidden until the task
// is complete, "skipBtn" shown from the start, both calling the scene's teardown. Owned by the
// scene; its listeners come off with `release` or with it.
#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/EventTypes.h"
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

// Wires a scene the usual way: next and skip call its `distory`, and a scene taken off the stage
// without its teardown runs `release`, so that nothing of it acts later. Both hold the scene
// weakly; the returned handle owns the second.
template <class Scene>
[[nodiscard]] rt::Subscription attachScene(SceneButtons& buttons,
                                           const std::shared_ptr<Scene>& scene,
                                           void (Scene::*release)()) {
    std::weak_ptr<Scene> weak = scene;
    buttons.attach(scene->parent(), [weak] {
        if (auto s = weak.lock())
            s->distory();
    });
    return rt::listen(*scene, rt::events::REMOVED_FROM_STAGE, [weak, release] {
        if (auto s = weak.lock())
            ((*s).*release)();
    });
}

// Shows the system pointer on the running stage.
void showSystemPointer();
// Sends the request for the next step on the bus.
void askForNextStep();

}  // namespace sudrovan
