#pragma once
// A step's registry of the input listeners it added, so that all of them can be taken off at
// once in its dispose. Owned by one step object. Each item holds its registration as a
// subscription handle, which also holds the event source weakly; the listeners never outlive
// the map.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

struct ListenerItem {
    std::weak_ptr<rt::EventDispatcher> dispatcher;
    std::string eventType;
    rt::Listener listener;
    bool useCapture = false;
    int priority = 0;
    bool useWeakRefenece = false;
    rt::Subscription subscription;

    // Same source, type, listener and capture flag; priority and the weak flag do not count.
    bool sameAs(const ListenerItem& other) const;
};

class EventMap {
  public:
    // Adds the listener to the source (an equal second registration is ignored there too) and
    // records it unless an equal item is there.
    void addListener(const std::shared_ptr<rt::EventDispatcher>& dispatcher,
                     const std::string& type, const rt::Listener& listener, bool useCapture = false,
                     int priority = 0, bool useWeakRefenece = false);
    // Removes the listener from the source (always, recorded or not) and the first equal item.
    void removeListener(const std::shared_ptr<rt::EventDispatcher>& dispatcher,
                        const std::string& type, const rt::Listener& listener,
                        bool useCapture = false);
    // Takes every recorded listener off its source and empties the list.
    void removeAllListener();

    const std::vector<ListenerItem>& items() const { return m_items; }

  private:
    std::vector<ListenerItem> m_items;
};

}  // namespace sudrovan
