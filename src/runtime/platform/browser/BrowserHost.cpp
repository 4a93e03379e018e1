#include "runtime/platform/browser/BrowserHost.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/platform/browser/BrowserPage.h"
#include "runtime/platform/browser/BrowserScreen.h"
#include "runtime/platform/sdl/FramePacer.h"

namespace rt {

namespace {

class BrowserHost;
// The page has one canvas and one game: its input callbacks find the host here.
BrowserHost* g_host = nullptr;

class BrowserHost : public Host {
  public:
    BrowserHost() { g_host = this; }
    ~BrowserHost() override {
        if (g_host == this)
            g_host = nullptr;
    }
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    void stepFrame(Application& app) override {
        m_app = &app;
        frame(app.frameMilliseconds());
    }

    // The browser calls back when the next game frame is due and the page sleeps in between:
    // waking on every animation frame (the display's rate, over twice the stage's) costs the
    // page's thread as much again as the game's own frames at rest. The call does not return: the
    // page plays on after it.
    void run(Application& app) override {
        m_app = &app;
        emscripten_set_main_loop_arg(&BrowserHost::tick, this, 0, true);
    }

    void requestExit() override { m_exitRequested = true; }

    // --- the page's input, delivered as it happens (between frames)
    void pointer(int kind, double x, double y) {
        if (!m_app || m_left)
            return;
        const browser::CanvasSize size = browser::canvasSize();
        const Point p = toStage(x, y, size);
        if (kind == 1)
            m_app->pointerDown(p.x, p.y);
        else if (kind == 2)
            m_app->pointerUp(p.x, p.y);
        else
            m_app->pointerMove(p.x, p.y);
    }

    // True when the game took the key (its default action prevented).
    bool key(KeyKind kind) {
        if (!m_app || m_left)
            return false;
        KeyEvent event{events::KEY_DOWN, kind};
        m_app->stage().dispatchEvent(event);
        m_app->runPendingScripts();
        return event.isDefaultPrevented();
    }

    void setActive(bool active) {
        if (!m_app || m_left || active == m_active)
            return;
        m_active = active;
        Event event{active ? events::ACTIVATE : events::DEACTIVATE};
        m_app->stage().dispatchEvent(event);
        m_app->runPendingScripts();
    }

  private:
    static void tick(void* self) {
        auto& host = *static_cast<BrowserHost*>(self);
        const double start = emscripten_get_now();
        // A timer may fire a little early (the browser's clock is coarsened): within a
        // millisecond of its time counts as due.
        if (!host.m_started || host.m_pacer.waitFor(start) <= 1) {
            host.m_started = true;
            host.frame(host.m_pacer.beginFrame(start, host.m_app->frameMilliseconds()));
        }
        if (host.m_left)
            return;
        // The main loop's timer counts from the start of this call.
        const double untilDue =
            emscripten_get_now() - start + host.m_pacer.waitFor(emscripten_get_now());
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, int(std::ceil(untilDue)));
    }

    void frame(double elapsedMs) {
        Application& app = *m_app;
        if (m_left)
            return;
        if (!m_exitRequested)
            app.runFrame(elapsedMs);
        if (m_exitRequested) {
            leave(app);
            return;
        }
        const Stage& stage = app.stage();
        // Told only when it changes: a call into the page each frame costs more than it seems.
        const int cursor = (stage.cursorVisible() ? 1 : 0) | (stage.wantsHandCursor() ? 2 : 0);
        if (cursor != m_cursor) {
            m_cursor = cursor;
            browser::setCursor(stage.cursorVisible(), stage.wantsHandCursor());
        }
        m_screen.update(app.stagePtr());
        // The store and the private files written this frame go to the browser's storage now,
        // so a tab closed after it loses nothing.
        browser::persistData();
        if (m_pacer.waitFor(emscripten_get_now()) > app.frameMilliseconds() / 2) {
            Renderer* renderer = m_screen.renderer();
            if (!renderer || !renderer->prepareHidden(app.stage()))
                app.useSpareTime();
        }
    }

    void leave(Application& app) {
        m_left = true;
        Event event{events::EXITING};
        app.stage().dispatchEvent(event);
        app.runPendingScripts();
        browser::persistData();
        emscripten_cancel_main_loop();
        EM_ASM({ Module.sudrovan.left(); });
    }

    Point toStage(double x, double y, const browser::CanvasSize& size) const {
        const Stage& stage = m_app->stage();
        // Exact fit: each axis stretched on its own.
        if (size.width <= 0 || size.height <= 0)
            return {0, 0};
        return {x * stage.stageWidth() / size.width, y * stage.stageHeight() / size.height};
    }

    Application* m_app = nullptr;
    BrowserScreen m_screen;
    FramePacer m_pacer;
    bool m_started = false;
    bool m_exitRequested = false;
    bool m_left = false;
    bool m_active = true;
    int m_cursor = -1;  // what the page was last told: bit 0 visible, bit 1 the hand
};

}  // namespace

std::unique_ptr<Host> openBrowserHost(const WindowSettings& settings, std::string& error) {
    if (!browser::hasCanvas()) {
        error = "the page has no canvas";
        return nullptr;
    }
    browser::setTitle(settings.title);
    return std::make_unique<BrowserHost>();
}

}  // namespace rt

// Called by the page's script (page.js) from its own event handlers.
extern "C" {

EMSCRIPTEN_KEEPALIVE void sudrovan_pointer(int kind, double x, double y) {
    if (rt::g_host)
        rt::g_host->pointer(kind, x, y);
}

// 0 back, 1 menu, 2 search, 3 anything else; answers 1 when the game took the key.
EMSCRIPTEN_KEEPALIVE int sudrovan_key(int kind) {
    static constexpr rt::KeyKind kKinds[] = {rt::KeyKind::Back, rt::KeyKind::Menu,
                                             rt::KeyKind::Search, rt::KeyKind::Other};
    if (!rt::g_host || kind < 0 || kind > 3)
        return 0;
    return rt::g_host->key(kKinds[kind]) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void sudrovan_visible(int visible) {
    if (rt::g_host)
        rt::g_host->setActive(visible != 0);
}
}
