/*
 * Gives one shared spelling to the event types that listeners are registered under. A dispatcher
 * compares types by their characters, so an equal literal matches too, while one that differs even
 * in case registers without complaint and is not called for these events.
 */
#pragma once
// Names of the runtime's own events.

namespace rt::events {

// `inline` lets several sources include this header and still share one definition of each
// constant.
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED = "added";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* COMPLETE = "complete";

inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* ROLL_OVER = "rollOver";
inline constexpr const char* ROLL_OUT = "rollOut";
// The secondary button: where the platform offers a context menu, the press that asks for one.
inline constexpr const char* CONTEXT_MENU = "contextMenu";

inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";

inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* EXITING = "exiting";

}  // namespace rt::events
