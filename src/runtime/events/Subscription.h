#pragma once
// A listener registration owned by a handle: the listener stays on its source while the handle
// lives and comes off when the handle is destroyed, reset or assigned over. Move-only. The
// source may go first; the handle then has nothing left to remove.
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
    // The registered listener: the same identity the source compares.
    const Listener& listener() const { return m_listener; }

  private:
    std::weak_ptr<EventDispatcher::Anchor> m_source;
    std::string m_type;
    Listener m_listener;
    bool m_useCapture = false;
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
    // listener, type and capture flag is ignored by the source, so it keeps one handle too.
    void listen(EventDispatcher& source, std::string_view type, Listener listener,
                ListenOptions options = {});
    void add(Subscription subscription);
    // Takes off the listener of this type (and capture flag) from the source, if this set holds it.
    void remove(const EventDispatcher& source, std::string_view type, bool useCapture = false);
    void clear();
    bool empty() const;

  private:
    std::vector<Subscription> m_items;
};

// Adds `listener` to `source` and returns the handle that owns the registration.
[[nodiscard]] inline Subscription listen(EventDispatcher& source, std::string_view type,
                                         Listener listener, ListenOptions options = {}) {
    return Subscription(source, type, std::move(listener), options);
}

}  // namespace rt
