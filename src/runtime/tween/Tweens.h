#pragma once
// Property animations of display objects: named numeric properties move to target values over
// seconds with an easing; a completion callback; all tweens of an object can be stopped.
// A tween holds its target weakly and dies with it. Owned by the Application.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/tween/Easing.h"

namespace rt {

class DisplayObject;

struct TweenProp {
    std::string name;
    double to;
};

class Tweens {
  public:
    // Starts at once (after `delaySeconds`); starting values are read when it starts. A new tween
    // takes over the properties it names from earlier tweens of the same object.
    void to(const std::shared_ptr<DisplayObject>& target, double seconds,
            std::vector<TweenProp> props, Ease ease = Ease::QuadOut,
            std::function<void()> onComplete = {}, double delaySeconds = 0);
    void killTweensOf(const DisplayObject& target);
    bool isTweening(const DisplayObject& target) const;
    size_t count() const { return m_tweens.size(); }

    // Moves every tween to the clock time `nowMs`; completion callbacks run after the values
    // have been set.
    void step(double nowMs);
    void setClock(double nowMs) { m_now = nowMs; }

  private:
    struct Prop {
        std::string name;
        double from = 0;
        double to = 0;
    };
    struct Tween {
        uint64_t id;
        std::weak_ptr<DisplayObject> target;
        const DisplayObject* key;
        double startMs;
        double durationMs;
        Ease ease;
        std::vector<Prop> props;
        bool started = false;
        std::function<void()> onComplete;
    };
    std::vector<Tween> m_tweens;
    double m_now = 0;
    uint64_t m_nextId = 1;
};

}  // namespace rt
