/*
 * Shares one batch's indices between the caller and helper threads through a counter guarded by a
 * mutex. run() publishes the batch, work() wakes for it, and both take items in drain(), which
 * unlocks only while a task runs.
 */
#include "runtime/render/RasterWorkers.h"

#include <algorithm>

#include "runtime/core/Threads.h"

namespace rt {

unsigned RasterWorkers::defaultThreads() {
    if constexpr (!kThreadsAvailable)
        return 0;
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count is reported as 0 and gives no helpers; 4 cores give 3, 16 give 6.
    return cores <= 1 ? 0 : std::min(cores - 1, 6u);
}

RasterWorkers::RasterWorkers(unsigned threads) : m_wanted(threads) {}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a helper about to sleep cannot miss the wake.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& t : m_threads)
        t.join();
}

void RasterWorkers::run(size_t count, const std::function<void(size_t)>& task,
                        const std::function<void()>& first) {
    if (m_wanted == 0 || count <= 1) {
        if (first)
            first();
        for (size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    // Started on the first batch that needs them: most renderers (a screenshot) never do.
    while (m_threads.size() < m_wanted)
        m_threads.emplace_back([this] { work(); });
    std::unique_lock lock(m_mutex);
    m_task = &task;
    m_next = 0;
    m_count = count;
    ++m_batch;
    m_wake.notify_all();
    if (first) {
        lock.unlock();
        first();
        lock.lock();
    }
    drain(lock);
    // Every item is taken; wait for those still being drawn elsewhere.
    m_done.wait(lock, [this] { return m_running == 0; });
    // The task is borrowed from the caller; a helper waking late finds null and sleeps on.
    m_task = nullptr;
    m_count = 0;
}

bool RasterWorkers::drain(std::unique_lock<std::mutex>& lock) {
    bool ran = false;
    while (m_task && m_next < m_count) {
        const size_t i = m_next++;
        const auto* task = m_task;
        // Counted before unlocking, so run() cannot return while this item is still running.
        ++m_running;
        lock.unlock();
        (*task)(i);
        lock.lock();
        --m_running;
        ran = true;
    }
    return ran;
}

void RasterWorkers::work() {
    std::unique_lock lock(m_mutex);
    uint64_t seen = 0;
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || (m_batch != seen && m_task); });
        if (m_stopping)
            return;
        // Remembered so that a finished batch does not wake this helper again.
        seen = m_batch;
        drain(lock);
        if (m_running == 0)
            m_done.notify_all();
    }
}

}  // namespace rt
