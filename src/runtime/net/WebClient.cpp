/*
 * Runs HTTP GETs side by side on one worker thread through a single libcurl multi handle. A
 * request enters as a Job through m_incoming under m_mutex, moves to the worker's own active list,
 * collects its body chunk by chunk and ends as a WebResult passed to deliver, unless it is
 * cancelled. The worker sleeps on m_wake while no transfer is active and in curl_multi_poll
 * otherwise, so new work and shutdown must signal both. m_inFlight rises in get and falls once per
 * job, however the job ends.
 */
#include "runtime/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "runtime/core/Trace.h"
#include "runtime/net/TextAnswer.h"

namespace rt {
namespace {

constexpr int kPollMs = 100;  // how often the worker looks for cancelled transfers

void initCurlOnce() {
    // curl_global_init is process-wide and several clients may start their workers at once; one of
    // them runs it while the others wait.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Picks the curl codes reported as SecurityError; a timeout, a failed name lookup or a lost
// connection takes the default and stays a NetworkError.
bool isSecurityFailure(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:  // a redirect to a scheme we do not allow
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Curl keeps raw pointers to this object and to its errorText, so a Job must not move: it lives
// behind a unique_ptr, and the lists shift just the pointers.
struct WebClient::Job {
    struct EasyCleanup {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };

    std::string url;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::function<void(const WebResult&)> onDone;
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto& job = *static_cast<Job*>(self);
        const size_t n = size * count;
        // Tested before appending, so body never exceeds maxBody. With a limit of 2097152 and
        // 2090000 bytes held, a chunk of 7152 just fits, while one of 16384 would make 2106384 and
        // is refused.
        if (job.body.size() + n > job.maxBody) {
            job.tooLarge = true;
            return 0;  // curl stops the transfer with a write error
        }
        job.body.append(data, n);
        return n;
    }

    bool configure(const WebLimits& limits) {
        easy.reset(curl_easy_init());
        CURL* e = easy.get();
        if (e == nullptr)
            return false;
        maxBody = limits.maxBodyBytes;
        const auto ms = static_cast<long>(limits.timeout.count());
        // The chain stops at the first option curl rejects, and the request then fails before it
        // starts. NOSIGNAL keeps curl's timeouts from using signals, which do not mix with several
        // threads.
        return curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
               // Every encoding this libcurl decodes is asked for and decoded: a server or
               // proxy that compresses anyway is understood, and the size limit below holds
               // for the decoded answer.
               curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(limits.maxBodyBytes)) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Job::onData) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_WRITEDATA, this) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_PRIVATE, this) == CURLE_OK &&
               curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK &&
               (limits.userAgent.empty() ||
                curl_easy_setopt(e, CURLOPT_USERAGENT, limits.userAgent.c_str()) == CURLE_OK);
    }

    WebResult result(CURLcode code) {
        WebResult r;
        long http = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &http);
        r.httpCode = static_cast<int>(http);
        const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        // The status stays NetworkError unless a branch changes it: a 200 with binary content
        // fails yet keeps httpCode 200, and a 404 ends as "HTTP status 404".
        if (code == CURLE_OK && http >= 200 && http < 300) {
            if (auto why = whyNotText(body)) {
                r.error = *why;
            } else {
                r.status = WebResult::Status::Ok;
                r.body = std::move(body);
            }
        } else if (code == CURLE_OK) {
            r.error = "HTTP status " + std::to_string(http);
        } else if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // A stop by onData arrives as a general write error, whose own text would not mention
            // the limit; hence the tooLarge flag.
            r.error = "answer larger than " + std::to_string(maxBody) + " bytes";
        } else {
            if (isSecurityFailure(code))
                r.status = WebResult::Status::SecurityError;
            r.error = detail;
        }
        return r;
    }
};

// The multi handle, made by the worker (curl's set-up, TLS included, is no work for the thread that
// starts the program), outlives the worker thread; the owner only touches it to wake the worker,
// and not before it is there: until then the worker has not looked for requests yet.
struct WebClient::Transfers {
    std::atomic<CURLM*> multi{nullptr};
    void wake() {
        if (CURLM* m = multi.load())
            curl_multi_wakeup(m);
    }
    // Runs after the worker has removed its easy handles and been joined; curl wants them gone
    // before the multi handle is cleaned up.
    ~Transfers() {
        if (CURLM* m = multi.load())
            curl_multi_cleanup(m);
    }
};

WebClient::WebClient(MainThreadQueue& mainThread, WebLimits limits)
    : m_mainThread(mainThread),
      m_limits(limits),
      m_alive(std::make_shared<std::atomic<bool>>(true)),
      m_transfers(std::make_unique<Transfers>()) {
    // Started last, because run uses the mutex, the lists and m_transfers straight away.
    m_worker = std::thread([this] { run(); });
}

WebClient::~WebClient() {
    m_alive->store(false);  // results already queued for the game thread are dropped
    {
        // Without the lock, the stop could fall between the worker's test of the condition and its
        // sleep, and the notification would be lost.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_transfers->wake();
    m_worker.join();
}

RequestHandle WebClient::get(std::string url, std::function<void(const WebResult&)> onDone) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    if (refuse(url, cancelled, onDone))
        return RequestHandle(cancelled);
    auto job = std::make_unique<Job>();
    job->url = std::move(url);
    job->cancelled = cancelled;
    job->onDone = std::move(onDone);
    // Counted before the worker can see the job; a quick failure could otherwise decrement first
    // and wrap the unsigned count.
    ++m_inFlight;
    {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::move(job));
    }
    m_wake.notify_one();
    m_transfers->wake();
    return RequestHandle(cancelled);
}

void WebClient::run() {
    initCurlOnce();
    CURLM* multi = curl_multi_init();
    m_transfers->multi.store(multi);
    if (multi == nullptr)
        trace("WebClient: libcurl cannot start; every request fails");
    std::vector<std::unique_ptr<Job>> active;
    const auto finish = [&](std::size_t index) {
        // Detach first: erasing destroys the Job and with it the easy handle, which must no longer
        // belong to the multi handle.
        curl_multi_remove_handle(multi, active[index]->easy.get());
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
        --m_inFlight;
    };

    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (active.empty()) {
                m_wake.wait(lock, [&] { return m_stopping || !m_incoming.empty(); });
            }
            if (m_stopping)
                break;
            // A job cancelled while queued is still added here, but the sweep below drops it
            // before curl_multi_perform can send anything.
            for (auto& job : m_incoming) {
                if (!job->configure(m_limits) ||
                    curl_multi_add_handle(multi, job->easy.get()) != CURLM_OK) {
                    WebResult failed;
                    failed.error = "cannot start the request";
                    deliver(job->cancelled, std::move(job->onDone), std::move(failed));
                    --m_inFlight;
                    continue;
                }
                active.push_back(std::move(job));
            }
            m_incoming.clear();
        }

        // Walks backwards so that erasing entry i leaves the indexes still to be visited
        // unchanged.
        for (std::size_t i = active.size(); i-- > 0;) {
            if (active[i]->cancelled->load())
                finish(i);  // aborts the transfer; no result
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            const auto it = std::find_if(active.begin(), active.end(), [&](const auto& j) {
                return j->easy.get() == msg->easy_handle;
            });
            if (it == active.end())
                continue;
            Job& job = **it;
            WebResult result = job.result(msg->data.result);
            if (!result.ok())
                trace("WebClient: GET " + job.url + " failed (" + result.error + ")");
            deliver(job.cancelled, std::move(job.onDone), std::move(result));
            // Comes last, since it invalidates job, it and msg.
            finish(static_cast<std::size_t>(it - active.begin()));
        }
        // Returns on socket activity, on a wake-up (one sent before the poll began counts too) or
        // after kPollMs. RequestHandle::cancel wakes nobody, so the timeout bounds how long a
        // cancelled transfer lingers.
        if (!active.empty())
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }

    for (std::size_t i = active.size(); i-- > 0;)
        finish(i);
    // Requests still queued at the stop never became active, so finish did not count them down.
    std::lock_guard lock(m_mutex);
    m_inFlight -= m_incoming.size();
    m_incoming.clear();
}

}  // namespace rt
