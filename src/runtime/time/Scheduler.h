#pragma once
// The application's clock-driven work: running timers and one-shot / repeating callbacks,
// fired in time order as the clock advances. Owned by the stage; every call is held by a handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/time/TimerHandle.h"

namespace rt {

class Timer;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    double now() const { return m_now; }

    // One-shot (setTimeout) and repeating (setInterval) callbacks, due while the handle lives.
    [[nodiscard]] TimerHandle setTimeout(std::function<void()> fn, double delayMs);
    [[nodiscard]] TimerHandle setInterval(std::function<void()> fn, double delayMs);

    void track(const std::shared_ptr<Timer>& timer);
    // Cancels every call and forgets every timer.
    void clearAll();

    // Moves the clock to `now`, firing everything due on the way in time order. `between` runs
    // after each callback (the application drains its pending frame scripts there).
    void advanceTo(double now, const std::function<void()>& between = {});

  private:
    friend class TimerHandle;
    friend class EntryHandle<Scheduler, int>;
    friend class Timer;
    void cancel(int id);
    bool isDue(int id) const;

    struct Call {
        int id;
        double due;
        double interval;  // 0: one-shot
        std::function<void()> fn;
    };
    double m_now = 0;
    int m_nextId = 1;
    std::vector<Call> m_calls;
    std::vector<std::weak_ptr<Timer>> m_timers;
    // What the handles hold: gone with the scheduler, so that a late handle cancels nothing.
    std::shared_ptr<Scheduler* const> m_anchor = std::make_shared<Scheduler* const>(this);
};

}  // namespace rt
