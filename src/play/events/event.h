#pragma once
// The portal service's events: plain notifications without data that neither bubble nor can be
// cancelled unless asked to.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace sudrovan::play {

class event : public rt::Event {
  public:
    static constexpr const char* SERVICE_READY = "service ready";
    static constexpr const char* SERVICE_ERROR = "service error";
    static constexpr const char* NETWORK_ERROR = "network error";

    explicit event(std::string type, bool bubbles = false, bool cancelable = false);

    // A copy with the same type and flags, not yet sent.
    std::unique_ptr<event> clone() const;
    // [event type="service ready" bubbles=false cancelable=false eventPhase=0]
    std::string toString() const;
};

}  // namespace sudrovan::play
