#pragma once
// The running application: the stage (which holds the clock, timers, tweens, random source,
// platform services and queue from background threads of its tree) and the frame loop that drives
// them. The start-up makes one for the run and hands its stage on; nothing reaches it from the
// tree. Tests make their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/display/Stage.h"

namespace rt {

class Application {
  public:
    Application(double stageWidth, double stageHeight, double fps, uint64_t seed = 1);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Stage& stage() { return *m_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return m_stage; }
    Scheduler& scheduler() { return m_stage->scheduler(); }
    Tweens& tweens() { return m_stage->tweens(); }
    Random& random() { return m_stage->random(); }
    MainThreadQueue& mainQueue() { return m_stage->mainQueue(); }
    Platform& platform() { return m_stage->platform(); }

    // Milliseconds since start, and frames run so far.
    double now() const { return m_stage->now(); }
    int64_t frameCount() const { return m_frames; }
    double frameMilliseconds() const;

    // One frame: queued callbacks, due timers, clip playback, enter-frame, tweens, pointer over.
    void runFrame(double elapsedMs);

    // Work to do ahead of need, a piece at a time, when a frame leaves time to spare: `piece`
    // does one piece and answers whether any is left. Hosts call `useSpareTime` between frames.
    void setSpareTimeWork(std::function<bool()> piece) { m_spareWork = std::move(piece); }
    void useSpareTime() {
        if (m_spareWork && !m_spareWork())
            m_spareWork = nullptr;
    }

    // Pointer input in stage pixels; frame scripts of clips it brought on stage run right after.
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerContextMenu(double x, double y);
    // Told of every press before it is delivered (the feedback log); one watcher at a time.
    void setPressWatcher(std::function<void(double x, double y)> watcher) {
        m_pressWatcher = std::move(watcher);
    }
    // Runs the frame scripts of clips that came on the stage since the last run.
    void runPendingScripts() { m_stage->runPendingScripts(); }

  private:
    void advanceClips();

    std::shared_ptr<Stage> m_stage;
    // Where in the stage's clip list the clips that play are, as of its play version `m_playingOf`.
    std::vector<size_t> m_playing;
    std::optional<uint64_t> m_playingOf;
    int64_t m_frames = 0;
    std::function<bool()> m_spareWork;
    std::function<void(double, double)> m_pressWatcher;
};

}  // namespace rt
