/*
 * Builds the portal's notifications on the runtime's event, with copying and a readable form for
 * logs.
 */
#include "play/events/event.h"

namespace sudrovan::play {

event::event(std::string type, bool bubbles, bool cancelable)
    : rt::Event(std::move(type), bubbles, cancelable) {}

std::unique_ptr<event> event::clone() const {
    // Only type and flags are passed on, so the copy's phase and target start afresh.
    return std::make_unique<event>(type(), bubbles(), cancelable());
}

std::string event::toString() const {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "[event type=\"" + type() + "\" bubbles=" + flag(bubbles()) +
           " cancelable=" + flag(cancelable()) +
           " eventPhase=" + std::to_string(static_cast<int>(eventPhase())) + "]";
}

}  // namespace sudrovan::play
