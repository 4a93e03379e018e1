/*
 * Keeps the count and due time of an interval timer whose ticks are driven by the scheduler.
 * start() hands the timer over and sets the first due time; fire() then counts, moves the due time
 * on and dispatches. stop() only drops the running flag, which fire() checks first.
 */
#include "runtime/time/Timer.h"

#include "runtime/events/EventTypes.h"

namespace rt {

std::shared_ptr<Timer> Timer::create(Scheduler& scheduler, double delayMs, int repeatCount) {
    return std::shared_ptr<Timer>(new Timer(scheduler.m_anchor, delayMs, repeatCount));
}

void Timer::start() {
    if (m_running)
        return;
    auto scheduler = m_scheduler.lock();
    if (!scheduler)
        return;
    m_running = true;
    m_nextDue = (*scheduler)->now() + m_delay;
    (*scheduler)->track(shared_from_this());
}

void Timer::stop() {
    m_running = false;
}

void Timer::reset() {
    m_running = false;
    m_currentCount = 0;
}

void Timer::setDelay(double ms) {
    m_delay = ms;
    if (m_running)
        if (auto scheduler = m_scheduler.lock())
            m_nextDue = (*scheduler)->now() + m_delay;
}

void Timer::fire(double dueTime) {
    if (!m_running)
        return;
    // A listener may drop the last outside reference during the dispatch.
    auto keep = shared_from_this();
    ++m_currentCount;
    // Counts from the due time, so a late tick does not delay the next ones. The floor of 1 ms
    // keeps time moving: due at 500 with delay 0 gives 501.
    m_nextDue = dueTime + std::max(m_delay, 1.0);
    Event tick{events::TIMER};
    dispatchEvent(tick);
    // The tick's listeners may have stopped the timer or changed the count, so both are read
    // again.
    if (m_running && m_repeatCount > 0 && m_currentCount >= m_repeatCount) {
        m_running = false;
        Event done{events::TIMER_COMPLETE};
        dispatchEvent(done);
    }
}

}  // namespace rt
