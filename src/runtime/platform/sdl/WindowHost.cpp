#include <algorithm>
#include <cstdlib>
#include <thread>

#include "runtime/application/Application.h"
#include "runtime/application/Host.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/sdl/SdlWindow.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

class WindowHost : public Host {
  public:
    explicit WindowHost(std::unique_ptr<SdlWindow> window) : m_window(std::move(window)) {}

    // A scripted frame is one paced frame of game time, so a script plays the same in a window.
    void stepFrame(Application& app) override {
        m_window->step(app, app.frameMilliseconds());
        m_window->waitForNextFrame();
    }

    void run(Application& app) override { m_window->run(app); }

    void requestExit() override { m_window->requestExit(); }

  private:
    std::unique_ptr<SdlWindow> m_window;
};

SdlWindowOptions windowOptions(const WindowSettings& settings) {
    SdlWindowOptions options;
    options.title = settings.title;
    options.fullScreen = settings.fullScreen;
    options.fit = settings.fit;
    options.frameStatsFile = settings.frameStatsFile;
    // Only the window benchmark asks for them, beside the frame log.
    if (const char* photos = std::getenv("SUDROVAN_FRAME_PHOTOS"))
        options.framePhotoFolder = photos;
    if (const char* every = std::getenv("SUDROVAN_FRAME_PHOTOS_EVERY"))
        options.framePhotoEvery = std::max(0, std::atoi(every));
    options.frameLabel = settings.frameLabel;
    options.designSize = {settings.width, settings.height};
    return options;
}

}  // namespace

struct WindowOpening::State {
    WindowSettings settings;
    // Written by the thread until it is joined.
    std::unique_ptr<SdlWindow> window;
    std::string error;
    std::thread thread;
    std::unique_ptr<Renderer> drawn;
    std::weak_ptr<Stage> drawnStage;
};

WindowOpening::WindowOpening(WindowSettings settings) : m_state(std::make_unique<State>()) {
    m_state->settings = std::move(settings);
    m_state->thread = std::thread([state = m_state.get()] {
        state->window = SdlWindow::open(windowOptions(state->settings), state->error);
    });
}

WindowOpening::~WindowOpening() {
    if (m_state->thread.joinable())
        m_state->thread.join();
}

void WindowOpening::drawAhead(Application& app) {
    // Full screen, the size is the display's, known once the window is there.
    if (m_state->settings.fullScreen)
        return;
    // The size the window is made at when the display has room for it, which it mostly has.
    m_state->drawn =
        std::make_unique<Renderer>(app.stage(), m_state->settings.width, m_state->settings.height);
    m_state->drawn->render(app.stage());
    m_state->drawnStage = app.stagePtr();
}

std::unique_ptr<Host> WindowOpening::take(Application& app, std::string& error) {
    if (m_state->thread.joinable())
        m_state->thread.join();
    if (!m_state->window) {
        error = m_state->error;
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window = std::move(m_state->window);
    if (m_state->drawn && m_state->drawnStage.lock() == app.stagePtr())
        window->adoptDrawing(app, std::move(m_state->drawn));
    window->drawAhead(app);
    return std::make_unique<WindowHost>(std::move(window));
}

}  // namespace rt
