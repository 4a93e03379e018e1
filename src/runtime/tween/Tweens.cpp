/*
 * Runs all property tweens from one list. to() adds an entry and takes its properties away from
 * older ones, step() moves the entries to a clock time, and forecast() does the same sums without
 * writing. step() makes two passes, first the values and then the completions, so a callback finds
 * the end values already set. Ids tie the passes and the handles to the entries, as the list may
 * change in between.
 */
#include "runtime/tween/Tweens.h"

#include <algorithm>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Times come in seconds and are kept in milliseconds: at clock 1000, a delay of 0.5 and a duration
// of 0.2 give a start of 1500 and a length of 200. A null target gives an empty handle.
TweenHandle Tweens::to(const std::shared_ptr<DisplayObject>& target, double seconds,
                       std::vector<TweenProp> props, TweenOptions options) {
    if (!target)
        return {};
    for (auto& t : m_tweens) {
        if (t.key != target.get())
            continue;
        // Only the named properties are taken over. An older tween of x and alpha that loses x
        // goes on with alpha and still completes.
        std::erase_if(t.props, [&](const Prop& p) {
            return std::any_of(props.begin(), props.end(),
                               [&](const TweenProp& n) { return n.name == p.name; });
        });
    }
    // A tween left with nothing to animate is killed, without its completion.
    std::erase_if(m_tweens,
                  [&](const Tween& t) { return t.key == target.get() && t.props.empty(); });
    const uint64_t id = m_nextId++;
    Tween tw{id,
             target,
             target.get(),
             m_now + options.delay * 1000.0,
             std::max(0.0, seconds * 1000.0),
             options.ease,
             {},
             false,
             std::move(options.onComplete)};
    for (auto& p : props)
        tw.props.push_back({std::move(p.name), 0, p.to});
    m_tweens.push_back(std::move(tw));
    // A tween without duration or delay lands at once, as callers expect of a zero-time tween.
    if (seconds <= 0 && options.delay <= 0)
        step(m_now);
    // A tween that landed at once is already out of the list; its handle then finds nothing to
    // stop.
    return TweenHandle(m_anchor, id);
}

void Tweens::cancel(uint64_t id) {
    std::erase_if(m_tweens, [id](const Tween& t) { return t.id == id; });
}

bool Tweens::isRunning(uint64_t id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [id](const Tween& t) { return t.id == id; });
}

void Tweens::killTweensOf(const DisplayObject& target) {
    std::erase_if(m_tweens, [&](const Tween& t) { return t.key == &target; });
}

bool Tweens::isTweening(const DisplayObject& target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [&](const Tween& t) { return t.key == &target; });
}

void Tweens::forecast(double aheadMs,
                      const std::function<void(const std::shared_ptr<DisplayObject>&,
                                               std::string_view, double)>& seen) const {
    const double at = m_now + aheadMs;
    for (const auto& tw : m_tweens) {
        auto target = tw.target.lock();
        // Before a tween has started, its from values have not been read, so there is nothing to
        // compute with.
        if (!target || !tw.started || at < tw.startMs)
            continue;
        // As step() will compute it.
        const double t = tw.durationMs <= 0 ? 1.0 : (at - tw.startMs) / tw.durationMs;
        const double e = applyEase(tw.ease, std::min(1.0, t));
        for (const auto& p : tw.props)
            seen(target, p.name, t >= 1 ? p.to : p.from + (p.to - p.from) * e);
    }
}

void Tweens::step(double nowMs) {
    m_now = nowMs;
    std::vector<uint64_t> finished;
    // Callbacks and setters may start or kill tweens: work on ids, never on held iterators.
    std::vector<uint64_t> ids;
    for (const auto& t : m_tweens)
        ids.push_back(t.id);
    // A tween added during this pass is not among the ids and is left for a later step.
    for (uint64_t id : ids) {
        auto it = std::find_if(m_tweens.begin(), m_tweens.end(),
                               [id](const Tween& t) { return t.id == id; });
        if (it == m_tweens.end())
            continue;
        auto target = it->target.lock();
        if (!target) {
            m_tweens.erase(it);
            continue;
        }
        if (nowMs < it->startMs)
            continue;
        if (!it->started) {
            it->started = true;
            // Read at the start and not in to(), so a delayed tween sets out from where the target
            // is by then. A property without a value starts at its end value.
            for (auto& p : it->props)
                p.from = target->property(p.name).value_or(p.to);
        }
        // A zero length counts as finished, which also avoids dividing by zero. At 50 ms of 200, t
        // is 0.25.
        const double t = it->durationMs <= 0 ? 1.0 : (nowMs - it->startMs) / it->durationMs;
        const double e = applyEase(it->ease, std::min(1.0, t));
        // Copied because a setter may add or remove tweens, which leaves the iterator invalid; it
        // is not used past this line.
        const auto props = it->props;
        for (const auto& p : props)
            target->setProperty(p.name, t >= 1 ? p.to : p.from + (p.to - p.from) * e);
        if (t >= 1)
            finished.push_back(id);
    }
    for (uint64_t id : finished) {
        auto it = std::find_if(m_tweens.begin(), m_tweens.end(),
                               [id](const Tween& t) { return t.id == id; });
        // An earlier completion may have killed this tween, and then its own callback does not
        // run.
        if (it == m_tweens.end())
            continue;
        // The callback is moved out and the entry erased before the call, so the callback may
        // change the list and no longer finds this tween running.
        auto done = std::move(it->onComplete);
        m_tweens.erase(it);
        if (done)
            done();
    }
}

}  // namespace rt
