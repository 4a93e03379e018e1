#pragma once
// What drives an application's frame loop: a window on the real clock, or the headless host on a
// virtual one. The program's start-up picks one; a script then steps either frame by frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/StageFit.h"

namespace rt {

class Application;

class Host {
  public:
    virtual ~Host() = default;

    // One frame of game time: input, the frame, drawing (a window also waits for its time).
    virtual void stepFrame(Application& app) = 0;
    // Plays on its own until the application is left (a window: closed; headless: its budget).
    virtual void run(Application& app) = 0;
    // Leaves the application at the end of the current frame.
    virtual void requestExit() = 0;
};

// Headless: each frame is exactly one frame of game time; `run` plays `frames` of them. With
// `render`, every frame is also drawn off screen, as a window would draw it, and after it what a
// window draws in a frame's spare time; `drawn` is told when a frame's picture is done, before
// that.
std::unique_ptr<Host> makeHeadlessHost(long frames, bool render = false,
                                       std::function<void()> drawn = {});

struct WindowSettings {
    std::string title;
    int width = 0;  // the window's size when the display has room for it, in points
    int height = 0;
    bool fullScreen = false;
    FitMode fit = FitMode::Exact;  // how the stage fills the window
    std::string frameStatsFile{};  // a per-frame cost log of the window; empty: none
    // A number the cost log writes beside each frame (the game's step), to group frames by.
    std::function<long()> frameLabel{};
};

// A real window opened on a thread of its own while the caller sets the game up, most of which
// time goes to the display's connection and input method. Made after the program's other use of
// SDL has started (the mixer), since SDL's start-up calls may not overlap.
class WindowOpening {
  public:
    explicit WindowOpening(WindowSettings settings);
    ~WindowOpening();  // waits for the thread; a window never taken is closed
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;

    // Meanwhile, on the calling thread: draws the stage as it stands at the window's likely size,
    // so that the first frame repaints only what it changes itself. Shows nothing.
    void drawAhead(Application& app);
    // Waits for the window and hands it what was drawn ahead (drawn again if the window came out
    // another size); null with the reason in `error` when no window could be opened.
    std::unique_ptr<Host> take(Application& app, std::string& error);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace rt
