/*
 * Stores listeners in the order they were added and calls the matching ones by priority. A
 * dispatch sets the target, notifies this object's listeners, then resets the phase and current
 * target before reporting whether the default action stands. Calls run on copies, so a listener
 * may change the registrations while it is being called.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

EventDispatcher::~EventDispatcher() {
    // An anchor exists only if a handle once asked for it. Clearing it matters when someone still
    // holds a locked reference to it as this object goes.
    if (m_anchor)
        m_anchor->source = nullptr;
}

std::weak_ptr<EventDispatcher::Anchor> EventDispatcher::anchor() {
    if (!m_anchor)
        m_anchor = std::make_shared<Anchor>(Anchor{this});
    return m_anchor;
}

bool EventDispatcher::hasEventListener(std::string_view type, const Listener& listener,
                                       bool useCapture) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.type == type && e.listener == listener && e.useCapture == useCapture;
    });
}

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener,
                                       bool useCapture, int priority) {
    if (!listener)
        return;
    // Priority is not compared: adding the same listener again with another priority keeps the
    // first one. To change it, remove the listener and add it again.
    for (const auto& e : m_entries)
        if (e.type == type && e.listener == listener && e.useCapture == useCapture)
            return;
    m_entries.push_back({std::string(type), listener, useCapture, priority, m_nextOrder++});
    // Runs only for a registration that was really added, with the entry already in place for an
    // override to find.
    onListenerAdded(type);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener,
                                          bool useCapture) {
    std::erase_if(m_entries, [&](const Entry& e) {
        return e.type == type && e.listener == listener && e.useCapture == useCapture;
    });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::removeAllEventListeners() {
    m_entries.clear();
}

void EventDispatcher::beginDispatch(Event& event, EventDispatcher* target) {
    event.m_target = target;
    event.m_stopped = event.m_stoppedNow = false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    beginDispatch(event, this);
    // At the target only listeners without the capture flag are called; notifyListeners picks
    // capture ones in the capturing phase alone.
    notifyListeners(event, EventPhase::AtTarget);
    event.m_phase = EventPhase::None;
    event.m_currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEvent(std::string_view type) {
    Event e{std::string(type)};
    return dispatchEvent(e);
}

void EventDispatcher::notifyListeners(Event& event, EventPhase phase) {
    const bool capture = phase == EventPhase::Capturing;
    // A snapshot: listeners added or removed by a listener take effect from the next dispatch.
    std::vector<const Entry*> matching;
    for (const auto& e : m_entries)
        if (e.type == event.type() && e.useCapture == capture)
            matching.push_back(&e);
    if (matching.empty())
        return;
    // Higher priority first, then age: priorities 0, 5, 0 added in that order are called second,
    // first, third.
    std::stable_sort(matching.begin(), matching.end(), [](const Entry* a, const Entry* b) {
        return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
    });
    // The pointers into m_entries hold only until the first call, since a listener may add or
    // remove entries and move the storage. The copies also keep each callable alive while it runs.
    std::vector<Listener> calls;
    calls.reserve(matching.size());
    for (const Entry* e : matching)
        calls.push_back(e->listener);
    event.m_phase = phase;
    event.m_currentTarget = this;
    for (const auto& l : calls) {
        l(event);
        // Only an immediate stop ends this loop; after a plain stopPropagation the remaining
        // listeners of this object are still called.
        if (event.m_stoppedNow)
            break;
    }
}

}  // namespace rt
