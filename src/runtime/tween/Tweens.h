#pragma once
// Property animations of display objects: named numeric properties move to target values over
// seconds with an easing; a completion callback; all tweens of an object can be stopped.
// A tween holds its target weakly and dies with it, or with its handle. Owned by the stage.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/tween/Easing.h"
#include "runtime/tween/TweenHandle.h"

namespace rt {

class DisplayObject;

struct TweenProp {
    std::string name;
    double to;
};

struct TweenOptions {
    Ease ease = Ease::QuadOut;
    // Seconds before it starts.
    double delay = 0;
    // Runs once the end values are set; not when the tween is stopped or taken over.
    std::function<void()> onComplete = {};
};

class Tweens {
  public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Starts at once (after the delay); starting values are read when it starts. A new tween
    // takes over the properties it names from earlier tweens of the same object.
    [[nodiscard]] TweenHandle to(const std::shared_ptr<DisplayObject>& target, double seconds,
                                 std::vector<TweenProp> props, TweenOptions options = {});
    void killTweensOf(const DisplayObject& target);
    // Stops every tween, without completions.
    void clear() { m_tweens.clear(); }
    bool isTweening(const DisplayObject& target) const;
    size_t count() const { return m_tweens.size(); }

    // Moves every tween to the clock time `nowMs`; completion callbacks run after the values
    // have been set.
    void step(double nowMs);
    // The values the running tweens will set `aheadMs` after the last step, without setting
    // them: `seen(target, property, value)` for each (the renderer draws ahead what they will
    // show). Tweens not started yet are left out.
    void forecast(double aheadMs, const std::function<void(const std::shared_ptr<DisplayObject>&,
                                                           std::string_view, double)>& seen) const;
    void setClock(double nowMs) { m_now = nowMs; }

  private:
    friend class TweenHandle;
    friend class EntryHandle<Tweens, uint64_t>;
    void cancel(uint64_t id);
    bool isRunning(uint64_t id) const;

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
    // What the handles hold: gone with the tweens, so that a late handle stops nothing.
    std::shared_ptr<Tweens* const> m_anchor = std::make_shared<Tweens* const>(this);
};

}  // namespace rt
