#pragma once
// What the script driver needs from the running program: input, frames, and questions about state.
// The game application implements it; tests use a fake.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt {

enum class DeviceKey { Back, Menu, Search, Other };

// What a display path ("a.b.c"; empty for the root clip) resolves to.
struct NodeInfo {
    bool exists = false;
    Rect stageBounds;             // bounds in stage pixels
    bool visibleOnStage = false;  // on stage, and visible with all its ancestors
    std::optional<int> frame;     // current frame, when the node is a clip
};

// An object that answers presses and the part of the stage where a press reaches it.
struct PressTarget {
    std::string path;  // instance names from below the stage, joined by '.'
    Rect bounds;       // stage pixels
};

class HarnessTarget {
  public:
    virtual ~HarnessTarget() = default;

    // Input, delivered at once (between frames).
    virtual void pointerMove(Point stage) = 0;
    virtual void pointerDown(Point stage) = 0;
    virtual void pointerUp(Point stage) = 0;
    virtual Point pointerPosition() const = 0;
    virtual void key(DeviceKey key) = 0;
    virtual void deactivate() = 0;
    virtual void activate() = 0;

    // Runs exactly one frame of the game (1000/24 ms of game time headless).
    virtual void advanceFrame() = 0;
    // The game has ended itself (the player left it); a script plays no further.
    virtual bool gameEnded() const { return false; }
    virtual long framesRun() const = 0;
    virtual double frameMilliseconds() const = 0;

    // Writes a PNG of the stage; false with a reason on failure.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    // The state object of the `dump` command, as JSON text.
    virtual std::string dumpJson() = 0;

    virtual NodeInfo findPath(std::string_view path) = 0;
    // Game values by name: "step", "volume", "mainFrame" and the game's own number words.
    // nullopt: not available (yet).
    virtual std::optional<double> gameValue(std::string_view name) = 0;
    // The number words the game adds to the condition language (none before a game is there).
    virtual std::vector<std::string> gameNumberWords() const = 0;
    // Whether a sound channel is tracked under `name`; nullopt: not available.
    virtual std::optional<bool> soundTracked(std::string_view name) = 0;
    virtual bool fileExists(std::string_view name) = 0;  // relative to the data dir
    virtual std::string traceText() = 0;
    // The system pointer (the cursor) is shown.
    virtual bool pointerShown() const = 0;
    // Where presses are answered now (none when the target cannot tell).
    virtual std::vector<PressTarget> pressTargets() { return {}; }
};

}  // namespace rt
