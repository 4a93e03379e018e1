#include "runtime/application/Application.h"
#include "runtime/application/Host.h"
#include "runtime/platform/sdl/SdlWindow.h"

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

    void drawAhead(Application& app) override { m_window->drawAhead(app); }

  private:
    std::unique_ptr<SdlWindow> m_window;
};

}  // namespace

std::unique_ptr<Host> openWindowHost(const WindowSettings& settings, std::string& error) {
    SdlWindowOptions options;
    options.title = settings.title;
    options.fullScreen = settings.fullScreen;
    options.frameStatsFile = settings.frameStatsFile;
    options.designSize = {settings.width, settings.height};
    auto window = SdlWindow::open(options, error);
    if (!window)
        return nullptr;
    return std::make_unique<WindowHost>(std::move(window));
}

}  // namespace rt
