/*
 * Carries one slider report from the sender to its listeners and holds the string constants used
 * to fill it. The payload is set in the constructor and has no setters, so listeners that share
 * one event read the same values. The structs after the class only group C strings; compare them
 * with the stored std::string by content, not by pointer.
 */
#pragma once
// What a slider reports: its value, the part the pointer worked on and the kind of input.
// Neither bubbles nor can be cancelled.
#include <string>

#include "runtime/events/Event.h"

namespace sudrovan {

class SliderEvent : public rt::Event {
  public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* THUMB_DRAG = "thumbDrag";
    static constexpr const char* THUMB_PRESS = "thumbPress";
    static constexpr const char* THUMB_RELEASE = "thumbRelease";

    SliderEvent(std::string type, double value, std::string clickTarget = {},
                std::string triggerEvent = {}, int keyCode = 0)
        : Event(std::move(type), false, false),
          m_value(value),
          m_clickTarget(std::move(clickTarget)),
          m_triggerEvent(std::move(triggerEvent)),
          m_keyCode(keyCode) {}

    double value() const { return m_value; }
    const std::string& clickTarget() const { return m_clickTarget; }
    const std::string& triggerEvent() const { return m_triggerEvent; }
    // Stored as an int and widened to double for the caller; 0 unless the sender gives a key.
    double keyCode() const { return m_keyCode; }

    // Builds a new event from the type and payload alone; dispatch state such as the target is not
    // carried over.
    SliderEvent clone() const {
        return SliderEvent(type(), m_value, m_clickTarget, m_triggerEvent, m_keyCode);
    }
    std::string toString() const;

  private:
    double m_value;
    std::string m_clickTarget;
    std::string m_triggerEvent;
    int m_keyCode;
};

struct SliderEventClickTarget {
    static constexpr const char* THUMB = "thumb";
    static constexpr const char* TRACK = "track";
};

struct InteractionInputType {
    static constexpr const char* MOUSE = "mouse";
    static constexpr const char* KEYBOARD = "keyboard";
};

struct SliderDirection {
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";
};

}  // namespace sudrovan
