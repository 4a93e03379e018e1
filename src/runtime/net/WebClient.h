#pragma once
// Web GET over libcurl (in the browser, the page's fetch: platform/browser/BrowserWebClient.cpp).
// Transfers run on the client's one worker thread; every result is handed to the game thread
// through the MainThreadQueue (the frame loop drains it). Owned by whoever
// fetches (the portal, the privacy page); the queue must outlive the client.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/MainThreadQueue.h"

namespace rt {

struct WebResult {
    // A non-2xx answer is a NetworkError carrying its httpCode: to the game a page that is not
    // there is as unusable as a server that is not there. SecurityError is a refused scheme
    // (before any request, or in a redirect) or a failed TLS handshake or certificate check.
    enum class Status { Ok, NetworkError, SecurityError };

    Status status = Status::NetworkError;
    int httpCode = 0;   // the last HTTP status received; 0 when no answer came
    std::string body;   // the answer as text, for Ok only
    std::string error;  // why it failed, for anything but Ok

    bool ok() const { return status == Status::Ok; }
};

struct WebLimits {
    std::chrono::milliseconds timeout{15000};    // the whole transfer, connect included
    std::size_t maxBodyBytes = 2 * 1024 * 1024;  // a longer answer is an error, never truncated
    long maxRedirects = 5;
    std::string userAgent{};  // how the program names itself to servers; empty: no name is sent
};

// Lets the caller withdraw a request: once cancelled its callback never runs.
class RequestHandle {
  public:
    RequestHandle() = default;
    void cancel();
    bool cancelled() const;

  private:
    friend class WebClient;
    explicit RequestHandle(std::shared_ptr<std::atomic<bool>> flag)
        : m_cancelled(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

class WebClient {
  public:
    explicit WebClient(MainThreadQueue& mainThread, WebLimits limits = {});
    // Cancels every outstanding request (their callbacks never run, even if already queued)
    // and joins the worker.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    RequestHandle get(std::string url, std::function<void(const WebResult&)> onDone);
    // Requests whose transfer has not finished or been dropped yet.
    std::size_t inFlight() const { return m_inFlight.load(); }

  private:
    struct Job;
    struct Transfers;

    // Answers a request for an address that may not be fetched (true), or leaves it (false).
    bool refuse(const std::string& url, const std::shared_ptr<std::atomic<bool>>& cancelled,
                std::function<void(const WebResult&)>& onDone);
    void deliver(const std::shared_ptr<std::atomic<bool>>& cancelled,
                 std::function<void(const WebResult&)> onDone, WebResult result);
    void run();

    MainThreadQueue& m_mainThread;
    const WebLimits m_limits;
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::atomic<std::size_t> m_inFlight{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::unique_ptr<Job>> m_incoming;
    bool m_stopping = false;

    std::unique_ptr<Transfers> m_transfers;  // the curl multi handle, made by the worker
    std::thread m_worker;
};

}  // namespace rt
