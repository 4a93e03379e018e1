#include "runtime/application/Application.h"
#include "runtime/application/Host.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

class HeadlessHost : public Host {
  public:
    HeadlessHost(long frames, bool render) : m_frames(frames), m_render(render) {}

    // Game time does not flow between headless frames: every frame has time to spare.
    void stepFrame(Application& app) override {
        app.runFrame(app.frameMilliseconds());
        if (m_render) {
            Stage& stage = app.stage();
            if (!m_renderer)
                m_renderer = std::make_unique<Renderer>(stage, static_cast<int>(stage.stageWidth()),
                                                        static_cast<int>(stage.stageHeight()));
            m_renderer->render(stage);
        }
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
    // Drawn into as a window's back buffer is, so that drawing costs and caches are exercised.
    std::unique_ptr<Renderer> m_renderer;
    bool m_exitRequested = false;
};

}  // namespace

std::unique_ptr<Host> makeHeadlessHost(long frames, bool render) {
    return std::make_unique<HeadlessHost>(frames, render);
}

}  // namespace rt
