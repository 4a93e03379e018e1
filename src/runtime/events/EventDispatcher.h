#pragma once
// An event source: listeners by type, capture flag and priority. Display objects extend dispatch
// to the capture/target/bubble phases of their parent chain.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/events/Listener.h"

namespace rt {

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // What a subscription handle holds of its source: `source` is cleared when the source goes,
    // so a handle that outlives it has nothing to remove.
    struct Anchor {
        EventDispatcher* source;
    };
    std::weak_ptr<Anchor> anchor();

    // A second registration with the same type, listener and capture flag is ignored.
    void addEventListener(std::string_view type, const Listener& listener, bool useCapture = false,
                          int priority = 0);
    void removeEventListener(std::string_view type, const Listener& listener,
                             bool useCapture = false);
    bool hasEventListener(std::string_view type) const;
    bool hasEventListener(std::string_view type, const Listener& listener,
                          bool useCapture = false) const;
    void removeAllEventListeners();

    // Sends the event; returns false when a listener prevented its default action.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(std::string_view type);

  protected:
    // Calls the listeners of this object for the event's current phase (capture listeners in the
    // capture phase, the others at target and while bubbling), highest priority first.
    void notifyListeners(Event& event, EventPhase phase);
    static void beginDispatch(Event& event, EventDispatcher* target);
    virtual void onListenerAdded(std::string_view /*type*/) {}

  private:
    struct Entry {
        std::string type;
        Listener listener;
        bool useCapture;
        int priority;
        uint64_t order;
    };
    std::vector<Entry> m_entries;
    uint64_t m_nextOrder = 0;
    std::shared_ptr<Anchor> m_anchor;
};

}  // namespace rt
