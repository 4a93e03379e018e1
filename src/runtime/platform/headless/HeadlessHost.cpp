#include "runtime/application/Application.h"
#include "runtime/application/Host.h"

namespace rt {

namespace {

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(long frames) : m_frames(frames) {}

    // Game time does not flow between headless frames: every frame has time to spare.
    void stepFrame(Application& app) override {
        app.runFrame(app.frameMilliseconds());
        app.useSpareTime();
    }

    void run(Application& app) override {
        for (long i = 0; i < m_frames && !m_exitRequested; ++i)
            stepFrame(app);
    }

    void requestExit() override { m_exitRequested = true; }

  private:
    long m_frames;
    bool m_exitRequested = false;
};

}  // namespace

std::unique_ptr<Host> makeHeadlessHost(long frames) {
    return std::make_unique<HeadlessHost>(frames);
}

}  // namespace rt
