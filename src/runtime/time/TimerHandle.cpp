#include "runtime/time/TimerHandle.h"

#include <utility>

#include "runtime/time/Scheduler.h"

namespace rt {

TimerHandle::TimerHandle(TimerHandle&& other) noexcept
    : m_scheduler(std::exchange(other.m_scheduler, {})), m_id(std::exchange(other.m_id, 0)) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
        reset();
        m_scheduler = std::exchange(other.m_scheduler, {});
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void TimerHandle::reset() {
    if (auto s = m_scheduler.lock())
        (*s)->cancel(m_id);
    m_scheduler.reset();
    m_id = 0;
}

bool TimerHandle::pending() const {
    auto s = m_scheduler.lock();
    return s && (*s)->isDue(m_id);
}

}  // namespace rt
