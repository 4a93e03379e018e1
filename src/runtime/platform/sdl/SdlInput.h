#pragma once
// Turns SDL events into runtime input: one pointer from the mouse or the first finger (touches
// never also count as mouse), device keys as cancellable key events on the stage, focus changes
// as activate/deactivate, and the requests to leave. Owned by the window.
#include <SDL_events.h>

#include <optional>

#include "runtime/display/StageFit.h"
#include "runtime/platform/sdl/SdlInputMap.h"

namespace rt {

class Application;

class SdlInput {
  public:
    // `windowPoints` is the window size in the units of mouse positions (points, not pixels).
    void handle(const SDL_Event& event, Application& app, PixelSize windowPoints);

    // Where the stage sits in the window, as the screen draws it.
    void setFit(FitMode mode) { m_fit = mode; }
    void requestExit() { m_exitRequested = true; }
    bool exitRequested() const { return m_exitRequested; }
    bool active() const { return m_active; }

  private:
    void handleWindowEvent(const SDL_WindowEvent& event, Application& app);
    void handleKey(SDL_Keycode key, Application& app);
    void setActive(bool active, Application& app);

    FitMode m_fit = FitMode::Exact;
    bool m_active = true;
    bool m_exitRequested = false;
    std::optional<SDL_FingerID> m_finger;  // the finger acting as the pointer
};

}  // namespace rt
