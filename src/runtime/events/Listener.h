#pragma once
// A callable with an identity: adding the same Listener twice registers it once, and removing it
// needs the same Listener (copies share the identity), as event sources of a display tree expect.
#include <functional>
#include <memory>

namespace rt {

class Event;

class Listener {
  public:
    Listener() = default;
    template <class F>
    requires std::is_invocable_v<F&, Event&> Listener(
        F fn)  // NOLINT: implicit on purpose, listeners are written as lambdas
        : m_fn(std::make_shared<std::function<void(Event&)>>(std::move(fn))) {}
    // A listener that ignores the event object.
    template <class F>
    requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, Event&>) Listener(F fn)  // NOLINT
        : m_fn(std::make_shared<std::function<void(Event&)>>(
              [f = std::move(fn)](Event&) mutable { f(); })) {}

    void operator()(Event& e) const {
        if (m_fn)
            (*m_fn)(e);
    }
    explicit operator bool() const { return m_fn != nullptr; }
    bool operator==(const Listener& o) const { return m_fn == o.m_fn; }

    // A reference to this listener that does not keep it alive, for a listener that must name
    // itself (to take itself off) without owning itself.
    using Weak = std::weak_ptr<std::function<void(Event&)>>;
    Weak weak() const { return m_fn; }
    static Listener lock(const Weak& weak) {
        Listener l;
        l.m_fn = weak.lock();
        return l;
    }

  private:
    std::shared_ptr<std::function<void(Event&)>> m_fn;
};

}  // namespace rt
