#pragma once
// Hands work from background threads (web requests, the audio device) to the one game thread.
// The frame loop drains it between frames; nothing posted runs anywhere else.
#include <functional>
#include <mutex>
#include <vector>

namespace rt {

class MainThreadQueue {
  public:
    void post(std::function<void()> task);
    // Runs every task posted so far, in order; tasks posted while draining wait for the next call.
    void drain();
    bool empty() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace rt
