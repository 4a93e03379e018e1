#pragma once
// The application's clock-driven work: running timers and one-shot / repeating callbacks,
// fired in time order as the clock advances. Owned by the Application.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Timer;

class Scheduler {
  public:
    double now() const { return m_now; }

    // One-shot (setTimeout) and repeating (setInterval) callbacks; ids start at 1, never reused.
    int setTimeout(std::function<void()> fn, double delayMs);
    int setInterval(std::function<void()> fn, double delayMs);
    void clear(int id);  // clearTimeout / clearInterval; unknown ids are ignored

    void track(const std::shared_ptr<Timer>& timer);

    // Moves the clock to `now`, firing everything due on the way in time order. `between` runs
    // after each callback (the application drains its pending frame scripts there).
    void advanceTo(double now, const std::function<void()>& between = {});

  private:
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
};

}  // namespace rt
