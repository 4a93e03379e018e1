/*
 * Sorts each SDL event by type: pointer input becomes calls on the application, keys and focus
 * changes become events dispatched on the stage, and requests to leave only set a flag for the
 * owner to poll. Positions are converted with a fit computed anew for each event, so a resized
 * window needs no handling here. The followed finger, the active state and the exit flag carry
 * over between events.
 */
#include "runtime/platform/sdl/SdlInput.h"

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {

namespace {
// Synthetic mouse events SDL makes from touches: the fingers are handled on their own.
bool fromTouch(Uint32 which) {
    return which == SDL_TOUCH_MOUSEID;
}
}  // namespace

void SdlInput::handle(const SDL_Event& event, Application& app, PixelSize windowPoints) {
    const double sw = app.stage().stageWidth(), sh = app.stage().stageHeight();
    const StageFit fit = fitStage(m_fit, sw, sh, windowPoints.width, windowPoints.height);
    const auto mouse = [&](int x, int y) { return fit.toStage({double(x), double(y)}); };
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (fromTouch(event.motion.which))
                return;
            const Point p = mouse(event.motion.x, event.motion.y);
            app.pointerMove(p.x, p.y);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (fromTouch(event.button.which))
                return;
            const Point p = mouse(event.button.x, event.button.y);
            // A right press asks for the context menu and then leaves at the next test, so it
            // never counts as a pointer press. Other buttons besides the left do nothing.
            if (event.button.button == SDL_BUTTON_RIGHT && event.type == SDL_MOUSEBUTTONDOWN)
                app.pointerContextMenu(p.x, p.y);
            if (event.button.button != SDL_BUTTON_LEFT)
                return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                app.pointerDown(p.x, p.y);
            else
                app.pointerUp(p.x, p.y);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // The first finger down holds the pointer until it lifts. With fingers 1 and 2 down,
            // lifting 1 does not hand over to 2: an empty m_finger equals no id, so 2 stays
            // ignored and the next new touch takes the pointer.
            if (event.type == SDL_FINGERDOWN && !m_finger)
                m_finger = f.fingerId;
            if (m_finger != f.fingerId)
                return;
            // Touch positions are fractions of the window, so they are scaled to points first: 0.5
            // across a window 800 wide is 400.
            const Point p =
                fit.toStage({double(f.x) * windowPoints.width, double(f.y) * windowPoints.height});
            if (event.type == SDL_FINGERDOWN) {
                app.pointerDown(p.x, p.y);
            } else if (event.type == SDL_FINGERMOTION) {
                app.pointerMove(p.x, p.y);
            } else {
                m_finger.reset();
                app.pointerUp(p.x, p.y);
            }
            return;
        }
        case SDL_KEYDOWN:
            // A held key is one press.
            if (!event.key.repeat)
                handleKey(event.key.keysym.sym, app);
            return;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, app);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false, app);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true, app);
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            requestExit();
            return;
        default:
            return;
    }
}

void SdlInput::handleWindowEvent(const SDL_WindowEvent& event, Application& app) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false, app);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true, app);
            return;
        case SDL_WINDOWEVENT_CLOSE:
            requestExit();
            return;
        default:
            return;
    }
}

void SdlInput::handleKey(SDL_Keycode key, Application& app) {
    const KeyKind kind = keyKindOf(key);
    KeyEvent event{events::KEY_DOWN, kind};
    app.stage().dispatchEvent(event);
    // Scripts queued by the listeners run now, before the default action is decided.
    app.runPendingScripts();
    // Back leaves unless a listener prevented it; other keys have no default action here.
    if (kind == KeyKind::Back && !event.isDefaultPrevented())
        requestExit();
}

void SdlInput::setActive(bool active, Application& app) {
    // One user action can bring several notices, such as focus lost and then minimized. Repeats
    // stop here, so the stage sees deactivate and activate strictly in turn.
    if (active == m_active)
        return;
    // Stored before the dispatch, so a listener asking for the active state gets the new one.
    m_active = active;
    Event event{active ? events::ACTIVATE : events::DEACTIVATE};
    app.stage().dispatchEvent(event);
    app.runPendingScripts();
}

}  // namespace rt
