/*
 * Keeps a mutex-guarded list of closures that drain takes whole and runs outside the lock.
 */
#include "runtime/core/MainThreadQueue.h"

namespace rt {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Running unlocked lets a task call post without deadlock.
        batch.swap(m_tasks);
    }
    for (auto& task : batch)
        task();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

}  // namespace rt
