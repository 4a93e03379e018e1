#include "runtime/platform/sdl/SdlWindow.h"

#include <cmath>
#include <utility>

#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/platform/MemoryTuning.h"

namespace rt {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Hints that hold for the whole process, set before video starts.
void setProcessHints() {
    // One pointer: touches make no mouse events and the mouse makes no touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The frame loop paces itself; where SDL shows the window surface through a renderer of its
    // own, waiting for vertical sync on top would halve the rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The back key arrives as a key for the game to handle, not as the system's own back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// A driver choice for this window only, not for whoever starts SDL video next.
class ScopedHint {
  public:
    ScopedHint(const char* name, const std::string& value)
        : m_name(value.empty() ? nullptr : name) {
        if (m_name)
            SDL_SetHint(m_name, value.c_str());
    }
    ~ScopedHint() {
        if (m_name)
            SDL_ResetHint(m_name);
    }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

  private:
    const char* m_name;
};

PixelSize usableDisplaySize() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return {};
    return {r.w, r.h};
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const SdlWindowOptions& options, std::string& error) {
    setProcessHints();
    std::unique_ptr<SdlSubsystem> video;
    {
        const ScopedHint driver(SDL_HINT_VIDEODRIVER, options.videoDriver);
        video = std::make_unique<SdlSubsystem>(kSubsystems);
    }
    if (!video->ok()) {
        error = SDL_GetError();
        return nullptr;
    }

    const PixelSize size = initialWindowSize(usableDisplaySize(), options.designSize);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SdlWindowPtr window{SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, size.width, size.height, flags)};
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), 160, 96);
    auto screen = SdlScreen::create(window.get(), error);
    if (!screen)
        return nullptr;
    std::unique_ptr<SdlWindow> made(
        new SdlWindow(std::move(video), std::move(window), std::move(screen), options.fullScreen));
    made->m_stats = FrameStats::open(options.frameStatsFile);
    made->m_photos = FramePhotos::open(options.framePhotoFolder, options.framePhotoEvery);
    made->m_screen->setFit(options.fit);
    made->m_input.setFit(options.fit);
    made->m_frameLabel = options.frameLabel;
    return made;
}

SdlWindow::SdlWindow(std::unique_ptr<SdlSubsystem> video, SdlWindowPtr window,
                     std::unique_ptr<SdlScreen> screen, bool fullScreen)
    : m_video(std::move(video)),
      m_window(std::move(window)),
      m_screen(std::move(screen)),
      m_clockStart(SDL_GetPerformanceCounter()),
      m_fullScreen(fullScreen) {}

SdlWindow::~SdlWindow() = default;

void SdlWindow::run(Application& app, const std::function<void()>& perFrame) {
    while (frame(app, std::nullopt, perFrame))
        waitForNextFrame();
}

bool SdlWindow::step(Application& app, std::optional<double> elapsedMs) {
    return frame(app, elapsedMs, {});
}

bool SdlWindow::frame(Application& app, std::optional<double> elapsedMs,
                      const std::function<void()>& perFrame) {
    if (m_left)
        return false;
    const double start = nowMs();
    const double realElapsed = m_pacer.beginFrame(start, app.frameMilliseconds());
    followStage(app);
    pollEvents(app);
    if (!exitRequested()) {
        app.runFrame(elapsedMs.value_or(realElapsed));
        if (perFrame)
            perFrame();
    }
    if (exitRequested()) {
        leave(app);
        return false;
    }
    followStage(app);
    const bool minimised = SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_MINIMIZED;
    m_screen->update(app.stagePtr(), m_mustPresent, !minimised);
    if (!minimised)
        m_mustPresent = false;
    const double presented = nowMs();
    if (presented - start >= app.frameMilliseconds() / 6)
        m_heavyFrameSeen = true;
    // The picture is out; a frame that left most of its time unused may do some work ahead:
    // first the drawing of what a cover hid (a white-out), as the next frames show it.
    double aheadMs = 0;
    if (m_pacer.waitFor(presented) > app.frameMilliseconds() / 2) {
        Renderer* renderer = m_screen->renderer();
        if (renderer && !minimised && renderer->prepareHidden(app.stage()))
            aheadMs = nowMs() - presented;
        else
            app.useSpareTime();
        giveBackFreedMemoryNowAndThen(std::exchange(m_heavyFrameSeen, false));
    }
    if (m_stats) {
        FrameCost cost{
            presented - start, m_screen->lastPresented(),        0, m_screen->lastShownPixels(),
            aheadMs,           m_frameLabel ? m_frameLabel() : 0};
        for (const DeviceRect& r : m_screen->lastUpload())
            cost.uploadedPixels += int64_t(r.width) * r.height;
        const Renderer* renderer = m_screen->renderer();
        m_stats->record(cost, renderer ? &renderer->cache() : nullptr);
    }
    if (m_photos && !minimised)
        m_photos->after(m_frameLabel ? m_frameLabel() : 0, m_screen->surface());
    return true;
}

void SdlWindow::giveBackFreedMemoryNowAndThen(bool soon) {
    // A few times a second at most, unless much work was done: what a screen left behind is
    // freed over a few frames, and the trim is worth its cost only for megabytes.
    if (++m_framesSinceGiveBack < kFramesBetweenGiveBacks && !soon)
        return;
    m_framesSinceGiveBack = 0;
    m_freedMemory.check();
}

void SdlWindow::drawAhead(Application& app) {
    followStage(app);
    m_screen->drawAhead(app.stagePtr());
}

void SdlWindow::adoptDrawing(Application& app, std::unique_ptr<Renderer> drawn) {
    m_screen->adopt(app.stagePtr(), std::move(drawn));
}

void SdlWindow::waitForNextFrame() {
    const double wait = m_pacer.waitFor(nowMs());
    // Millisecond sleeps are precise enough: frames are due on a fixed grid, so an early or late
    // wake-up does not shift the ones after it.
    if (wait >= 1)
        SDL_Delay(Uint32(std::floor(wait)));
}

void SdlWindow::pollEvents(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL makes the window new pixels, perhaps where the old ones were.
                    m_screen->surfaceMayBeNew();
                    m_mustPresent = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    m_mustPresent = true;
                    break;
                default:
                    break;
            }
        } else if (event.type == SDL_RENDER_TARGETS_RESET ||
                   event.type == SDL_RENDER_DEVICE_RESET) {
            m_screen->invalidate();
            m_mustPresent = true;
        }
        m_input.handle(event, app, windowSize());
    }
}

void SdlWindow::followStage(Application& app) {
    Stage& stage = app.stage();
    if (m_stage.lock() != app.stagePtr()) {
        // A new stage starts out knowing how the window was opened.
        m_stage = app.stagePtr();
        stage.setFullScreen(m_fullScreen);
    }
    if (stage.fullScreen() != m_fullScreen) {
        const Uint32 mode = stage.fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        if (SDL_SetWindowFullscreen(m_window.get(), mode) == 0) {
            m_fullScreen = stage.fullScreen();
            m_mustPresent = true;
        } else {
            trace(std::string("window: cannot change full screen: ") + SDL_GetError());
            stage.setFullScreen(m_fullScreen);
        }
    }
    m_cursor.follow(stage);
}

void SdlWindow::leave(Application& app) {
    m_left = true;
    Event event{events::EXITING};
    app.stage().dispatchEvent(event);
    app.runPendingScripts();
}

PixelSize SdlWindow::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(m_window.get(), &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::drawableSize() const {
    return m_screen->drawableSize();
}

double SdlWindow::nowMs() const {
    return double(SDL_GetPerformanceCounter() - m_clockStart) * 1000.0 /
           double(SDL_GetPerformanceFrequency());
}

}  // namespace rt
