#pragma once
// An event travelling through a dispatcher (and, for display objects, the capture/target/bubble
// phases along the parent chain). Subclasses carry pointer and key data.
#include <string>

#include "runtime/core/Geometry.h"

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
  public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventPhase eventPhase() const { return m_phase; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    void stopPropagation() { m_stopped = true; }
    void stopImmediatePropagation() { m_stopped = m_stoppedNow = true; }
    void preventDefault() {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

  private:
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
    bool m_stopped = false;
    bool m_stoppedNow = false;
    bool m_defaultPrevented = false;
    EventPhase m_phase = EventPhase::None;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
};

class DisplayObject;

// Pointer events: the position on the stage and in the current target's space.
class PointerEvent : public Event {
  public:
    PointerEvent(std::string type, bool bubbles, Point stage, bool buttonDown,
                 DisplayObject* related = nullptr)
        : Event(std::move(type), bubbles),
          m_stage(stage),
          m_buttonDown(buttonDown),
          m_related(related) {}
    double stageX() const { return m_stage.x; }
    double stageY() const { return m_stage.y; }
    // Position in the space of the current target (for display targets).
    Point local() const;
    double localX() const { return local().x; }
    double localY() const { return local().y; }
    bool buttonDown() const { return m_buttonDown; }
    // The object the pointer came from (over) or went to (out), if any.
    DisplayObject* relatedObject() const { return m_related; }

  private:
    Point m_stage;
    bool m_buttonDown;
    DisplayObject* m_related;
};

enum class KeyKind { Back, Menu, Search, Other };

// Device keys; the back key's default action (leaving the application) can be cancelled.
class KeyEvent : public Event {
  public:
    KeyEvent(std::string type, KeyKind key) : Event(std::move(type), false, true), m_key(key) {}
    KeyKind key() const { return m_key; }

  private:
    KeyKind m_key;
};

}  // namespace rt
