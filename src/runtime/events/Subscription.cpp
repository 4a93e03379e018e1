/*
 * Ties a listener's registration to the life of a handle or of a set of handles. The source is
 * given a guard around the caller's listener, which calls through only while a token lives; the
 * token belongs to the handle, or to the SubscriptionSet for listeners added through its `listen`.
 * Handles find their source through its anchor, so either side may be destroyed first.
 */
#include "runtime/events/Subscription.h"

#include <algorithm>
#include <utility>

namespace rt {

namespace {

// A listener that takes itself off its source before its first call; it names itself weakly, so
// it owns nothing but the wrapped listener.
Listener onceListener(EventDispatcher& source, std::string type, Listener inner, bool useCapture) {
    // The closure cannot name the wrapper before it exists, so it shares this slot, which is
    // filled in once the wrapper has been built.
    auto self = std::make_shared<Listener::Weak>();
    Listener wrapper([anchor = source.anchor(), type = std::move(type), inner = std::move(inner),
                      useCapture, self](Event& e) {
        const Listener me = Listener::lock(*self);  // keeps this closure alive through the call
        if (!me)
            return;
        // Removal comes before the call, so that an event of the same type sent from within
        // `inner` does not reach this listener again.
        if (auto a = anchor.lock(); a && a->source)
            a->source->removeEventListener(type, me, useCapture);
        inner(e);
    });
    *self = wrapper.weak();
    return wrapper;
}

// Calls `inner` only while its owner lives, for the snapshot a source may still be calling.
Listener ownedListener(Listener inner, std::weak_ptr<const void> owner) {
    return [inner = std::move(inner), owner = std::move(owner)](Event& e) {
        if (!owner.expired())
            inner(e);
    };
}

}  // namespace

Subscription::Subscription(EventDispatcher& source, std::string_view type, Listener listener,
                           ListenOptions options)
    : Subscription(source, type, std::move(listener), options, nullptr) {}

Subscription::Subscription(EventDispatcher& source, std::string_view type, Listener listener,
                           ListenOptions options, const std::shared_ptr<const void>& owner)
    : m_source(source.anchor()), m_type(type), m_useCapture(options.useCapture) {
    if (!listener)
        return;
    m_given = std::move(listener);
    std::weak_ptr<const void> lifetime = owner;
    // An empty weak pointer counts as expired, so without a token of its own the guard would never
    // call through.
    if (!owner) {
        m_alive = std::make_shared<char>();
        lifetime = m_alive;
    }
    // The guard is a new Listener with its own identity. Two handles for one listener therefore
    // both register, and the source's duplicate check does not see them as equal; m_given keeps
    // the caller's identity for comparison.
    m_registered = ownedListener(m_given, std::move(lifetime));
    if (options.once)
        m_registered = onceListener(source, m_type, std::move(m_registered), options.useCapture);
    source.addEventListener(m_type, m_registered, options.useCapture, options.priority);
}

// The moved-from handle is left without source or listener, so its destructor takes nothing off.
// The token moves along unchanged and the guard on the source keeps calling.
Subscription::Subscription(Subscription&& other) noexcept
    : m_source(std::exchange(other.m_source, {})),
      m_type(std::move(other.m_type)),
      m_given(std::exchange(other.m_given, {})),
      m_registered(std::exchange(other.m_registered, {})),
      m_useCapture(other.m_useCapture),
      m_alive(std::move(other.m_alive)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old registration must come off first; once its fields are overwritten, no handle
        // could remove it.
        release();
        m_source = std::exchange(other.m_source, {});
        m_type = std::move(other.m_type);
        m_given = std::exchange(other.m_given, {});
        m_registered = std::exchange(other.m_registered, {});
        m_useCapture = other.m_useCapture;
        m_alive = std::move(other.m_alive);
    }
    return *this;
}

Subscription::~Subscription() {
    release();
}

// Goes further than reset by dropping the token too, which silences a guard that a running
// dispatch still has in its snapshot.
void Subscription::release() {
    reset();
    m_alive.reset();
}

void Subscription::reset() {
    if (auto a = m_source.lock(); a && a->source && m_registered)
        a->source->removeEventListener(m_type, m_registered, m_useCapture);
    m_source.reset();
    m_given = Listener();
    m_registered = Listener();
}

// Compares through the anchor, so a new dispatcher at the address of a destroyed one does not
// match. False after reset.
bool Subscription::isFor(const EventDispatcher& source, std::string_view type,
                         bool useCapture) const {
    auto a = m_source.lock();
    return a && a->source == &source && m_type == type && m_useCapture == useCapture;
}

// Asks the source itself, because a one-shot call or removeAllEventListeners can take the listener
// off without telling the handle.
bool Subscription::active() const {
    auto a = m_source.lock();
    return a && a->source && m_registered &&
           a->source->hasEventListener(m_type, m_registered, m_useCapture);
}

void SubscriptionSet::listen(EventDispatcher& source, std::string_view type, Listener listener,
                             ListenOptions options) {
    // Compares the listener as given, since the registered guards all differ. Requiring an active
    // handle lets a one-shot listener be added again after it has run.
    const bool known = std::any_of(m_items.begin(), m_items.end(), [&](const Subscription& s) {
        return s.listener() == listener && s.isFor(source, type, options.useCapture) && s.active();
    });
    if (known || !listener)
        return;
    // One-shot listeners that already ran, or sources that went, leave nothing worth keeping.
    std::erase_if(m_items, [](const Subscription& s) { return !s.active(); });
    // Made on first need, and made anew in a set whose token was moved away.
    if (!m_alive)
        m_alive = std::make_shared<char>();
    m_items.push_back(Subscription(source, type, std::move(listener), options, m_alive));
}

void SubscriptionSet::add(Subscription subscription) {
    m_items.push_back(std::move(subscription));
}

void SubscriptionSet::remove(const EventDispatcher& source, std::string_view type,
                             bool useCapture) {
    // Moved out first: taking a listener off may run code that touches this set.
    std::vector<Subscription> gone;
    for (auto& s : m_items)
        if (s.isFor(source, type, useCapture))
            gone.push_back(std::move(s));
    gone.clear();
    // Handles moved into `gone` have lost their listener, which is how their empty places are
    // found here.
    std::erase_if(m_items, [](const Subscription& s) { return !s.listener(); });
}

// The token stays, so listeners can be added again afterwards.
void SubscriptionSet::clear() {
    auto gone = std::exchange(m_items, {});
    gone.clear();
}

// Spent handles may still be stored; only active ones count.
bool SubscriptionSet::empty() const {
    return std::none_of(m_items.begin(), m_items.end(),
                        [](const Subscription& s) { return s.active(); });
}

}  // namespace rt
