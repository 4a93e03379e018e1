#pragma once
// The desktop (and mobile) window the game plays in: the stage shown exact fit at the window's
// pixel size, mouse and touch as one pointer, device keys, focus and closing as stage events,
// and the real-time frame loop. Made once by main; a script driver may step it frame by frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/MemoryTuning.h"
#include "runtime/platform/sdl/FramePacer.h"
#include "runtime/platform/sdl/FramePhotos.h"
#include "runtime/platform/sdl/FrameStats.h"
#include "runtime/platform/sdl/SdlCursor.h"
#include "runtime/platform/sdl/SdlHandles.h"
#include "runtime/platform/sdl/SdlInput.h"
#include "runtime/platform/sdl/SdlScreen.h"

namespace rt {

class Application;
class Stage;

struct SdlWindowOptions {
    std::string title;
    bool fullScreen = false;
    FitMode fit = FitMode::Exact;      // how the stage fills the window
    PixelSize designSize;              // the window's size when the display has room for it
    std::string frameStatsFile;        // a per-frame cost log for the window benchmark; empty: none
    std::string framePhotoFolder;      // photographs of each step for comparing looks; empty: none
    int framePhotoEvery = 0;           // and every so many frames of each step too; 0: only those
    std::function<long()> frameLabel;  // written beside each frame in that log
    std::string videoDriver;           // empty: SDL's choice (SDL_VIDEODRIVER still wins)
};

class SdlWindow {
  public:
    // Null with SDL's reason in `error` when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> open(const SdlWindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Plays `app` at its stage frame rate until the application is left. `perFrame` runs after
    // each frame of the application, before the frame is drawn.
    void run(Application& app, const std::function<void()>& perFrame = {});
    // One iteration: events and input, one frame (of `elapsedMs`, or of the real time since the
    // last step), drawing. False once the application has been left (the exiting event was sent);
    // no more frames run after that.
    bool step(Application& app, std::optional<double> elapsedMs = std::nullopt);
    // Sleeps until the next frame is due at the stage frame rate.
    void waitForNextFrame();
    // Draws the stage as it stands (and takes up its cursor) ahead of the next step, which then
    // repaints only what it changes and shows the whole picture. Shows nothing itself.
    void drawAhead(Application& app);
    // Takes up `drawn`, a renderer that drew `app`'s stage before the window was there; it is
    // resized to the window's pixels if those differ.
    void adoptDrawing(Application& app, std::unique_ptr<Renderer> drawn);

    // Leaves the application at the end of the current step, as closing the window does.
    void requestExit() { m_input.requestExit(); }
    bool exitRequested() const { return m_input.exitRequested(); }
    bool active() const { return m_input.active(); }

    PixelSize windowSize() const;    // in points, the unit of mouse positions
    PixelSize drawableSize() const;  // in pixels (larger than points on high-density displays)
    const std::vector<DeviceRect>& lastUpload() const { return m_screen->lastUpload(); }
    int64_t lastShownPixels() const { return m_screen->lastShownPixels(); }
    const SdlCursor& cursor() const { return m_cursor; }
    SDL_Window* sdlWindow() const { return m_window.get(); }
    // What the window shows, as last brought up to date.
    SDL_Surface* windowSurface() const { return m_screen->surface(); }

  private:
    // A look at the heaps takes 0.1-0.2 ms, a trim 0.2-2.5 ms: a look four times a second, and
    // one right after a frame of much work (a screen left and the next one made: 10-15 MB freed
    // a frame or two before the next screen's white-out makes its pictures); a trim for every
    // 2 MB freed anew.
    static constexpr int kFramesBetweenGiveBacks = 6;
    static constexpr std::size_t kFreedWorthGivingBack = 2u << 20;
    // `soon`: a frame of much work was done since the last spare time.
    void giveBackFreedMemoryNowAndThen(bool soon);
    SdlWindow(std::unique_ptr<SdlSubsystem> video, SdlWindowPtr window,
              std::unique_ptr<SdlScreen> screen, bool fullScreen);
    bool frame(Application& app, std::optional<double> elapsedMs,
               const std::function<void()>& perFrame);
    void pollEvents(Application& app);
    void followStage(Application& app);
    void leave(Application& app);
    double nowMs() const;

    // Declared in teardown order, last first: SDL video goes after everything made with it.
    std::unique_ptr<SdlSubsystem> m_video;
    SdlWindowPtr m_window;
    std::unique_ptr<SdlScreen> m_screen;
    SdlCursor m_cursor;
    SdlInput m_input;
    FramePacer m_pacer;
    std::unique_ptr<FrameStats> m_stats;    // null unless asked for
    std::unique_ptr<FramePhotos> m_photos;  // null unless asked for
    std::function<long()> m_frameLabel;
    Uint64 m_clockStart;
    bool m_fullScreen;
    std::weak_ptr<Stage> m_stage;  // the stage last told the window's full-screen state
    bool m_mustPresent = true;
    bool m_left = false;
    // Frames with spare time since the heaps last gave freed memory back.
    int m_framesSinceGiveBack = 0;
    bool m_heavyFrameSeen = false;  // since the last spare time
    FreedMemoryGiver m_freedMemory{kFreedWorthGivingBack};
};

}  // namespace rt
