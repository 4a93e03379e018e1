#include "runtime/net/WebClient.h"

#include "runtime/core/Trace.h"
#include "runtime/net/WebUrl.h"

// What every platform's web client shares: the handles, the hand-over to the game thread and the
// refusal of addresses that are not http or https (the transfer itself is the platform's).
namespace rt {

void RequestHandle::cancel() {
    if (m_cancelled)
        m_cancelled->store(true);
}
bool RequestHandle::cancelled() const {
    return m_cancelled && m_cancelled->load();
}

bool WebClient::refuse(const std::string& url, const std::shared_ptr<std::atomic<bool>>& cancelled,
                       std::function<void(const WebResult&)>& onDone) {
    if (isWebUrl(url))
        return false;
    // Refused before any request; still answered between frames like every other result.
    WebResult refused;
    refused.status = WebResult::Status::SecurityError;
    refused.error = "only http and https addresses may be fetched";
    trace("WebClient: refused " + url + " (" + refused.error + ")");
    deliver(cancelled, std::move(onDone), std::move(refused));
    return true;
}

void WebClient::deliver(const std::shared_ptr<std::atomic<bool>>& cancelled,
                        std::function<void(const WebResult&)> onDone, WebResult result) {
    m_mainThread.post(
        [alive = m_alive, cancelled, onDone = std::move(onDone), result = std::move(result)] {
            if (alive->load() && !cancelled->load() && onDone)
                onDone(result);
        });
}

}  // namespace rt
