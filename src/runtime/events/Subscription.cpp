#include "runtime/events/Subscription.h"

#include <algorithm>
#include <utility>

namespace rt {

namespace {

// A listener that takes itself off its source before its first call; it names itself weakly, so
// it owns nothing but the wrapped listener.
Listener onceListener(EventDispatcher& source, std::string type, Listener inner, bool useCapture) {
    auto self = std::make_shared<Listener::Weak>();
    Listener wrapper([anchor = source.anchor(), type = std::move(type), inner = std::move(inner),
                      useCapture, self](Event& e) {
        const Listener me = Listener::lock(*self);  // keeps this closure alive through the call
        if (!me)
            return;
        if (auto a = anchor.lock(); a && a->source)
            a->source->removeEventListener(type, me, useCapture);
        inner(e);
    });
    *self = wrapper.weak();
    return wrapper;
}

}  // namespace

Subscription::Subscription(EventDispatcher& source, std::string_view type, Listener listener,
                           ListenOptions options)
    : m_source(source.anchor()), m_type(type), m_useCapture(options.useCapture) {
    if (!listener)
        return;
    m_listener = options.once
                     ? onceListener(source, m_type, std::move(listener), options.useCapture)
                     : std::move(listener);
    source.addEventListener(m_type, m_listener, options.useCapture, options.priority);
}

Subscription::Subscription(Subscription&& other) noexcept
    : m_source(std::move(other.m_source)),
      m_type(std::move(other.m_type)),
      m_listener(std::move(other.m_listener)),
      m_useCapture(other.m_useCapture) {
    other.m_source.reset();
    other.m_listener = Listener();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        m_source = std::move(other.m_source);
        m_type = std::move(other.m_type);
        m_listener = std::move(other.m_listener);
        m_useCapture = other.m_useCapture;
        other.m_source.reset();
        other.m_listener = Listener();
    }
    return *this;
}

Subscription::~Subscription() {
    reset();
}

void Subscription::reset() {
    if (auto a = m_source.lock(); a && a->source && m_listener)
        a->source->removeEventListener(m_type, m_listener, m_useCapture);
    m_source.reset();
    m_listener = Listener();
}

bool Subscription::isFor(const EventDispatcher& source, std::string_view type,
                         bool useCapture) const {
    auto a = m_source.lock();
    return a && a->source == &source && m_type == type && m_useCapture == useCapture;
}

bool Subscription::active() const {
    auto a = m_source.lock();
    return a && a->source && m_listener &&
           a->source->hasEventListener(m_type, m_listener, m_useCapture);
}

void SubscriptionSet::listen(EventDispatcher& source, std::string_view type, Listener listener,
                             ListenOptions options) {
    add(Subscription(source, type, std::move(listener), options));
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
    std::erase_if(m_items, [](const Subscription& s) { return !s.listener(); });
}

void SubscriptionSet::clear() {
    auto gone = std::exchange(m_items, {});
    gone.clear();
}

bool SubscriptionSet::empty() const {
    return std::none_of(m_items.begin(), m_items.end(),
                        [](const Subscription& s) { return s.active(); });
}

}  // namespace rt
