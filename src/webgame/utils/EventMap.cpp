/*
 * Keeps a list of listeners added to various dispatchers so that they can be taken off together.
 * Each entry owns its subscription, and dropping the entry ends the listening. An entry is
 * identified by its dispatcher, type, listener and capture flag.
 */
#include "webgame/utils/EventMap.h"

#include <algorithm>

namespace sudrovan {

namespace {
bool sameOwner(const std::weak_ptr<rt::EventDispatcher>& a,
               const std::weak_ptr<rt::EventDispatcher>& b) {
    // Compares ownership rather than the pointer, which needs no lock and still works once a
    // dispatcher has expired.
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

bool ListenerItem::sameAs(const ListenerItem& other) const {
    return sameOwner(dispatcher, other.dispatcher) && eventType == other.eventType &&
           listener == other.listener && useCapture == other.useCapture;
}

void EventMap::addListener(const std::shared_ptr<rt::EventDispatcher>& dispatcher,
                           const std::string& type, const rt::Listener& listener, bool useCapture,
                           int priority, bool useWeakRefenece) {
    if (!dispatcher)
        return;
    ListenerItem item{dispatcher, type, listener, useCapture, priority, useWeakRefenece, {}};
    const bool known = std::any_of(m_items.begin(), m_items.end(),
                                   [&](const ListenerItem& i) { return i.sameAs(item); });
    // A repeat is ignored, even with another priority: the first one stays in force.
    if (known)
        return;
    item.subscription =
        rt::listen(*dispatcher, type, listener, {.useCapture = useCapture, .priority = priority});
    m_items.push_back(std::move(item));
}

void EventMap::removeListener(const std::shared_ptr<rt::EventDispatcher>& dispatcher,
                              const std::string& type, const rt::Listener& listener,
                              bool useCapture) {
    if (!dispatcher)
        return;
    // A listener added to the source without this map comes off as well.
    dispatcher->removeEventListener(type, listener, useCapture);
    const ListenerItem probe{dispatcher, type, listener, useCapture, 0, false, {}};
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const ListenerItem& i) { return i.sameAs(probe); });
    if (it == m_items.end())
        return;
    // Moved out first, so the subscription ends only after the list no longer holds the entry.
    const ListenerItem gone = std::move(*it);
    m_items.erase(it);
}

void EventMap::removeAllListener() {
    // One at a time from the front, so the list stays consistent if ending a subscription leads
    // back into this map.
    while (!m_items.empty()) {
        const ListenerItem item = std::move(m_items.front());
        m_items.erase(m_items.begin());
    }
}

}  // namespace sudrovan
