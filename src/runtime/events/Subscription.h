#pragma once
// A listener registration owned by a handle: the listener stays on its source while the handle
// lives and comes off when the handle is destroyed, reset or assigned over. Move-only. The
// source may go first; the handle then has nothing left to remove.
//
// A dispatch already under way still reaches a listener that was just taken off (sources call a
// snapshot), except once its owner is gone: a handle that is destroyed or assigned over, or the
// set that holds it, ends the calls at once, so a listener may capture its owner's `this`.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Listener.h"

namespace rt {

struct ListenOptions {
    bool useCapture = false;
    int priority = 0;
    // The listener comes off before its first call runs.
    bool once = false;
};

class Subscription {
  public:
    Subscription() = default;
    Subscription(EventDispatcher& source, std::string_view type, Listener listener,
                 ListenOptions options = {});
    // As above, with the calls ending when `owner` goes rather than when this handle goes.
    Subscription(EventDispatcher& source, std::string_view type, Listener listener,
                 ListenOptions options, const std::shared_ptr<const void>& owner);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Takes the listener off its source now; harmless when it is already off.
    void reset();
    // The listener is still registered on a live source.
    bool active() const;
    bool isFor(const EventDispatcher& source, std::string_view type, bool useCapture) const;
    // The listener given to the handle (not the guard the source holds around it).
    const Listener& listener() const { return m_given; }

  private:
    void release();

    std::weak_ptr<EventDispatcher::Anchor> m_source;
    std::string m_type;
    Listener m_given;
    Listener m_registered;
    bool m_useCapture = false;
    // Keeps the registered guard calling through; empty when an outside owner does that.
    std::shared_ptr<const void> m_alive;
};

// One owner's subscriptions, all taken off at once by `clear` or by its destruction.
class SubscriptionSet {
  public:
    SubscriptionSet() = default;
    SubscriptionSet(SubscriptionSet&&) noexcept = default;
    SubscriptionSet& operator=(SubscriptionSet&&) noexcept = default;
    SubscriptionSet(const SubscriptionSet&) = delete;
    SubscriptionSet& operator=(const SubscriptionSet&) = delete;
    ~SubscriptionSet() = default;

    // Adds the listener to the source and keeps its handle. A second registration of the same
    // listener, source, type and capture flag is ignored, as a source ignores it.
    void listen(EventDispatcher& source, std::string_view type, Listener listener,
                ListenOptions options = {});
    void add(Subscription subscription);
    // Takes off the listener of this type (and capture flag) from the source, if this set holds it.
    void remove(const EventDispatcher& source, std::string_view type, bool useCapture = false);
    void clear();
    bool empty() const;

  private:
    std::vector<Subscription> m_items;
    // Lives as long as the set: listeners added through `listen` are called only while it does.
    std::shared_ptr<const void> m_alive;
};

// Adds `listener` to `source` and returns the handle that owns the registration.
[[nodiscard]] inline Subscription listen(EventDispatcher& source, std::string_view type,
                                         Listener listener, ListenOptions options = {}) {
    return Subscription(source, type, std::move(listener), options);
}

}  // namespace rt
