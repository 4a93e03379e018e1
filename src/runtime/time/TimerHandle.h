#pragma once
// A delayed or repeating call owned by a handle: the call stays due while the handle lives and is
// cancelled when the handle is destroyed, reset or assigned over. Move-only. The scheduler may go
// first; the handle then has nothing left to cancel.
//
// A call that is running is not cut short by its own cancelling, so a callback may end its owner;
// nothing of a cancelled call runs after that.
#include <memory>

namespace rt {

class Scheduler;

class TimerHandle {
  public:
    TimerHandle() = default;
    TimerHandle(TimerHandle&& other) noexcept;
    TimerHandle& operator=(TimerHandle&& other) noexcept;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { reset(); }

    // Cancels the call now; harmless when it has run (a one-shot) or was cancelled.
    void reset();
    // The call is still to come: a one-shot that has not run, or a repeating call.
    bool pending() const;

  private:
    friend class Scheduler;
    TimerHandle(std::weak_ptr<Scheduler* const> scheduler, int id)
        : m_scheduler(std::move(scheduler)), m_id(id) {}

    std::weak_ptr<Scheduler* const> m_scheduler;
    int m_id = 0;
};

}  // namespace rt
