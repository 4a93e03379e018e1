/*
 * Keeps callbacks and timers in two unsorted lists and fires them from advanceTo(), which searches
 * both for the earliest due item before each fire. Callbacks are named by an id that their handle
 * carries, while timers are held weakly and drop out once they stop or die. An interval of 10 set
 * at time 0 and advanced to 35 fires with now() at 10, 20 and 30.
 */
#include "runtime/time/Scheduler.h"

#include <algorithm>
#include <limits>

#include "runtime/time/Timer.h"

namespace rt {

TimerHandle Scheduler::setTimeout(std::function<void()> fn, double delayMs) {
    m_calls.push_back({m_nextId, m_now + std::max(0.0, delayMs), 0, std::move(fn)});
    return TimerHandle(m_anchor, m_nextId++);
}

TimerHandle Scheduler::setInterval(std::function<void()> fn, double delayMs) {
    // At least 1, because advanceTo() takes an interval of 0 for a one-shot.
    const double interval = std::max(1.0, delayMs);
    m_calls.push_back({m_nextId, m_now + interval, interval, std::move(fn)});
    return TimerHandle(m_anchor, m_nextId++);
}

void Scheduler::cancel(int id) {
    std::erase_if(m_calls, [id](const Call& c) { return c.id == id; });
}

bool Scheduler::isDue(int id) const {
    // True while the call is still listed, whether or not its time has come.
    return std::any_of(m_calls.begin(), m_calls.end(), [id](const Call& c) { return c.id == id; });
}

void Scheduler::clearAll() {
    m_calls.clear();
    m_timers.clear();
}

void Scheduler::track(const std::shared_ptr<Timer>& timer) {
    for (const auto& w : m_timers)
        if (w.lock() == timer)
            return;
    m_timers.push_back(timer);
}

void Scheduler::advanceTo(double now, const std::function<void()>& between) {
    // Fires the earliest due item, one at a time, so that callbacks may add or cancel others.
    // A slow frame does not make an interval fire without bound: each may catch up a little.
    constexpr int kMaxFiresPerAdvance = 1000;
    for (int guard = 0; guard < kMaxFiresPerAdvance; ++guard) {
        std::erase_if(m_timers, [](const std::weak_ptr<Timer>& w) {
            auto t = w.lock();
            return !t || !t->running();
        });
        double best = std::numeric_limits<double>::infinity();
        int callIndex = -1;
        std::shared_ptr<Timer> timer;
        // The strict comparison settles ties: the call added first wins, and calls go before
        // timers.
        for (size_t i = 0; i < m_calls.size(); ++i)
            if (m_calls[i].due < best) {
                best = m_calls[i].due;
                callIndex = static_cast<int>(i);
            }
        for (const auto& w : m_timers)
            if (auto t = w.lock(); t && t->nextDue() < best) {
                best = t->nextDue();
                timer = t;
                callIndex = -1;
            }
        if (best > now)
            break;
        // An overdue item must not turn the clock back.
        m_now = std::max(m_now, best);
        if (timer) {
            timer->fire(best);
        } else {
            Call& c = m_calls[callIndex];
            // Copied, and the call rescheduled or erased before it runs, because the callback may
            // change m_calls and leave `c` dangling.
            auto fn = c.fn;
            if (c.interval > 0)
                c.due += c.interval;
            else
                m_calls.erase(m_calls.begin() + callIndex);
            fn();
        }
        if (between)
            between();
    }
    m_now = std::max(m_now, now);
}

}  // namespace rt
