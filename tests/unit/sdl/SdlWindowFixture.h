#pragma once
// A real SDL window for tests: the dummy (or offscreen) video driver when SDL has one, so the
// tests need no X server; an X display otherwise; skipped when there is neither. Pixels are read
// back from the window surface. Input arrives as SDL events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/platform/sdl/SdlWindow.h"

namespace rt::sdltest {

inline std::optional<std::string> testVideoDriver() {
    if (std::getenv("SDL_VIDEODRIVER"))
        return std::string{};  // the caller chose
    for (const char* wanted : {"dummy", "offscreen"})
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (std::string(SDL_GetVideoDriver(i)) == wanted)
                return std::string(wanted);
    if (std::getenv("DISPLAY"))
        return std::string{};
    return std::nullopt;
}

class SdlWindowTest : public ::testing::Test {
  protected:
    // The window is made this size (points) so that positions are easy to check: half the stage.
    static constexpr int kWidth = 640, kHeight = 384;

    void SetUp() override {
        const auto driver = testVideoDriver();
        if (!driver)
            GTEST_SKIP() << "no display and no offscreen video driver";
        SdlWindowOptions options;
        options.videoDriver = *driver;
        std::string error;
        window = SdlWindow::open(options, error);
        ASSERT_TRUE(window) << "cannot open a window: " << error;
        SDL_SetWindowSize(window->sdlWindow(), kWidth, kHeight);
        ASSERT_TRUE(frame());  // takes the driver's own start-up events
        ASSERT_EQ(window->windowSize(), (PixelSize{kWidth, kHeight}));
    }
    void TearDown() override {
        window.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    bool frame() { return window->step(app, app.frameMilliseconds()); }

    void push(SDL_Event e) {
        if (e.type == SDL_WINDOWEVENT)
            e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                                 Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        return e;
    }

    sudrovan::GameApplication app;
    std::unique_ptr<SdlWindow> window;
};

}  // namespace rt::sdltest
