#include "runtime/application/Application.h"
#include "runtime/application/Host.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

class HeadlessHost : public Host {
  public:
    HeadlessHost(long frames, bool render, std::function<void()> drawn)
        : m_frames(frames), m_render(render), m_drawn(std::move(drawn)) {}

    // Game time does not flow between headless frames: every frame has time to spare, used as a
    // window uses its own (what the next frames show is drawn first).
    void stepFrame(Application& app) override {
        app.runFrame(app.frameMilliseconds());
        if (!m_render) {
            app.useSpareTime();
            return;
        }
        Stage& stage = app.stage();
        if (!m_renderer)
            m_renderer = std::make_unique<Renderer>(stage, static_cast<int>(stage.stageWidth()),
                                                    static_cast<int>(stage.stageHeight()));
        m_renderer->render(stage);
        if (m_drawn)
            m_drawn();
        if (!m_renderer->prepareHidden(stage))
            app.useSpareTime();
    }

    void run(Application& app) override {
        for (long i = 0; i < m_frames && !m_exitRequested; ++i)
            stepFrame(app);
    }

    void requestExit() override { m_exitRequested = true; }

  private:
    long m_frames;
    bool m_render;
    std::function<void()> m_drawn;
    // Drawn into as a window's back buffer is, so that drawing costs and caches are exercised.
    std::unique_ptr<Renderer> m_renderer;
    bool m_exitRequested = false;
};

}  // namespace

std::unique_ptr<Host> makeHeadlessHost(long frames, bool render, std::function<void()> drawn) {
    return std::make_unique<HeadlessHost>(frames, render, std::move(drawn));
}

}  // namespace rt
