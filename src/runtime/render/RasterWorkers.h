#pragma once
// A few threads that draw independent rasters at once, so that a frame needing many new rasters
// (a screen change) takes about as long as its largest one rather than all of them together. The
// threads start with the first batch and sleep on a condition variable between batches: an idle
// game pays nothing for them.
// Owned by the raster cache; used only from the thread that owns the cache.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class RasterWorkers {
  public:
    // `threads` helpers besides the caller; 0 runs every batch on the caller alone.
    explicit RasterWorkers(unsigned threads = defaultThreads());
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // Calls `task(i)` once for every i in [0, count), on the helpers and on the caller, and
    // returns when all have finished. `task` must be safe to call from several threads at once.
    // `first`, when given, runs on the caller while the helpers start: work only it may do.
    void run(size_t count, const std::function<void(size_t)>& task,
             const std::function<void()>& first = {});

    unsigned threads() const { return m_wanted; }
    // Leaves a core to the rest of the program and to the display server; a handful is plenty
    // for the rasters of one screen.
    static unsigned defaultThreads();

  private:
    void work();
    // Takes and runs items of the current batch until none is left; true when it ran any.
    bool drain(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(size_t)>* m_task = nullptr;
    size_t m_next = 0, m_count = 0, m_running = 0;
    uint64_t m_batch = 0;
    bool m_stopping = false;
    unsigned m_wanted;
    std::vector<std::thread> m_threads;  // last: started once the rest is ready
};

}  // namespace rt
