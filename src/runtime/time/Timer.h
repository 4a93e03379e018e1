#pragma once
// An interval timer: fires "timer" every `delay` ms, `repeatCount` times (0: without end), then
// "timerComplete". Runs on the clock of the scheduler it is made for, which holds it weakly; a
// timer whose scheduler has gone does not start.
#include <memory>

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Scheduler.h"

namespace rt {

class Timer final : public EventDispatcher, public std::enable_shared_from_this<Timer> {
  public:
    static std::shared_ptr<Timer> create(Scheduler& scheduler, double delayMs, int repeatCount = 0);

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return m_running; }
    double delay() const { return m_delay; }
    void setDelay(double ms);
    int repeatCount() const { return m_repeatCount; }
    // May be raised while running: the timer then goes on to the new count.
    void setRepeatCount(int n) { m_repeatCount = n; }
    int currentCount() const { return m_currentCount; }

    // Called by the scheduler when `now` has reached the next due time.
    double nextDue() const { return m_nextDue; }
    void fire(double dueTime);

  private:
    Timer(std::weak_ptr<Scheduler* const> scheduler, double delayMs, int repeatCount)
        : m_scheduler(std::move(scheduler)), m_delay(delayMs), m_repeatCount(repeatCount) {}
    std::weak_ptr<Scheduler* const> m_scheduler;
    double m_delay;
    int m_repeatCount;
    int m_currentCount = 0;
    bool m_running = false;
    double m_nextDue = 0;
};

}  // namespace rt
