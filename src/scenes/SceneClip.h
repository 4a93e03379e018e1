#pragma once
// The base of a scene clip on the main stage clip, owning what every scene has: the main clip's
// buttons ("btnNext" hidden until the task is done, "skipBtn" shown from the start, both ending
// the scene), the end that happens once, the scene's delayed action and tweens, and the system
// pointer (shown when the scene begins and when it ends). A scene taken off the stage without
// its end is released at once, so that nothing of it acts later. Each scene adds its own rules
// and its own part of the release.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/time/TimerHandle.h"
#include "runtime/tween/TweenHandle.h"
#include "runtime/tween/Tweens.h"

namespace sudrovan {

class SceneClip : public rt::Clip {
  public:
    // Releases the scene and asks for the next step; a second call, or one before the scene
    // began, does nothing.
    void distory();
    // Begun and not yet ended.
    bool live() const { return m_state == State::Live; }

  protected:
    explicit SceneClip(std::shared_ptr<const rt::Timeline> timeline);

    // Makes the scene live on its first entry: the buttons are wired, the pointer shows. False
    // when it had begun already (its first frame entered again) or has ended.
    bool begin();
    void showNext();
    // The scene's one delayed action: a new one replaces the one pending; the release cancels it.
    void after(double ms, std::function<void()> action);
    void cancelAfter() { m_after.reset(); }
    bool afterPending() const { return m_after.pending(); }
    // A tween of the scene, stopped by the release.
    void tween(const std::shared_ptr<rt::DisplayObject>& target, double seconds,
               std::vector<rt::TweenProp> props, rt::TweenOptions options = {});
    // The scene's own part of the release: listeners, sounds, child scenes, drags.
    virtual void release() {}

  private:
    void releaseAll();

    enum class State { Waiting, Live, Ended } m_state = State::Waiting;
    std::shared_ptr<rt::DisplayObject> m_next;
    rt::SubscriptionSet m_buttons;
    rt::Subscription m_removed;
    rt::TimerHandle m_after;
    rt::TweenSet m_tweens;
};

}  // namespace sudrovan
