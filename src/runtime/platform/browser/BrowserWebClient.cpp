// The web client of the browser build: the same contract as the desktop's (net/WebClient.h),
// with the browser's fetch doing the transfer. The page (page.js) applies the limits (the whole
// transfer's time-out, the answer's size, http and https only); a request the browser refuses
// (no network, a cross-origin answer without permission) is a network error, as offline is.
#include <emscripten/emscripten.h>

#include <map>

#include "runtime/core/Trace.h"
#include "runtime/net/TextAnswer.h"
#include "runtime/net/WebClient.h"

// clang-format off
EM_JS(void, sudrovan_page_fetch, (int id, const char* url, int timeoutMs, double maxBytes), {
    Module.sudrovan.fetch(id, UTF8ToString(url), timeoutMs, maxBytes);
});
// clang-format on

namespace rt {

namespace {

// Requests the page is fetching, by the number it was given; the answer arrives through
// sudrovan_web_done on the game thread (the browser's only one).
std::map<int, std::function<void(WebResult)>>& pending() {
    static std::map<int, std::function<void(WebResult)>> requests;
    return requests;
}
int g_nextRequest = 1;

}  // namespace

struct WebClient::Job {};
struct WebClient::Transfers {};

WebClient::WebClient(MainThreadQueue& mainThread, WebLimits limits)
    : m_mainThread(mainThread),
      m_limits(limits),
      m_alive(std::make_shared<std::atomic<bool>>(true)) {}

WebClient::~WebClient() {
    // Answers still to come find the client gone and are dropped.
    m_alive->store(false);
    m_stopping = true;
}

RequestHandle WebClient::get(std::string url, std::function<void(const WebResult&)> onDone) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    if (refuse(url, cancelled, onDone))
        return RequestHandle(cancelled);
    const int id = g_nextRequest++;
    ++m_inFlight;
    pending()[id] = [this, alive = m_alive, cancelled, url,
                     onDone = std::move(onDone)](WebResult result) mutable {
        if (!alive->load())
            return;
        --m_inFlight;
        if (!result.ok())
            trace("WebClient: GET " + url + " failed (" + result.error + ")");
        deliver(cancelled, std::move(onDone), std::move(result));
    };
    sudrovan_page_fetch(id, url.c_str(), int(m_limits.timeout.count()),
                        double(m_limits.maxBodyBytes));
    return RequestHandle(cancelled);
}

void WebClient::run() {}

}  // namespace rt

// The page's answer to request `id`: status 0 ok, 1 network error, 2 security error; `http` the
// last HTTP status (0: none came); the body for ok, else the reason in `error`.
extern "C" EMSCRIPTEN_KEEPALIVE void sudrovan_web_done(int id, int status, int http,
                                                       const char* body, int length,
                                                       const char* error) {
    auto& requests = rt::pending();
    const auto it = requests.find(id);
    if (it == requests.end())
        return;
    auto finish = std::move(it->second);
    requests.erase(it);
    rt::WebResult result;
    result.status = status == 0   ? rt::WebResult::Status::Ok
                    : status == 2 ? rt::WebResult::Status::SecurityError
                                  : rt::WebResult::Status::NetworkError;
    result.httpCode = http;
    if (status == 0)
        result.body.assign(body, size_t(length));
    else
        result.error = error ? error : "";
    // The page's fetch has decoded any encoding; what still is not text is not an answer.
    if (auto why = result.ok() ? rt::whyNotText(result.body) : std::nullopt) {
        result.status = rt::WebResult::Status::NetworkError;
        result.body.clear();
        result.error = *why;
    }
    finish(std::move(result));
}
