#include "runtime/net/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "fixtures/LocalHttpServer.h"
#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"
#include "runtime/net/WebUrl.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using Status = WebResult::Status;

class WebClientTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    void SetUp() override { clearTraceLog(); }

    // Runs the frame loop's part (draining the queue) until `done` holds; false after 3 s.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            if (done())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    std::optional<WebResult> fetch(WebClient& client, const std::string& url) {
        std::optional<WebResult> result;
        client.get(url, [&](const WebResult& r) { result = r; });
        pumpUntil([&] { return result.has_value(); });
        return result;
    }

    MainThreadQueue queue;
    testing::LocalHttpServer server;
};

TEST_F(WebClientTest, DeliversTheBodyOnTheGameThreadOnly) {
    WebClient client(queue);
    bool called = false;
    WebResult result;
    const auto gameThread = std::this_thread::get_id();
    client.get(server.url("/redirect"), [&](const WebResult& r) {
        EXPECT_EQ(std::this_thread::get_id(), gameThread);
        called = true;
        result = r;
    });
    ASSERT_TRUE(server.waitForRequests("/hello"));
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(result.httpCode, 200);
    EXPECT_EQ(result.body, "hello, world");
    EXPECT_EQ(result.error, "");
}

TEST_F(WebClientTest, FailuresAreClassified) {
    struct Case {
        std::string url;
        Status status;
        int httpCode;
        const char* errorHas;
    };
    const int closed = testing::LocalHttpServer::closedPort();
    const std::string httpsToPlainServer =
        "https://127.0.0.1:" + std::to_string(server.port()) + "/hello";
    const Case cases[] = {
        {server.url("/missing"), Status::NetworkError, 404, "404"},
        {server.url("/big"), Status::NetworkError, 200, "larger than"},
        {server.url("/stream"), Status::NetworkError, 200, "larger than"},
        {server.url("/loop"), Status::NetworkError, 302, ""},
        {"http://127.0.0.1:" + std::to_string(closed) + "/", Status::NetworkError, 0, ""},
        {server.url("/to-file"), Status::SecurityError, 302, ""},
        {httpsToPlainServer, Status::SecurityError, 0, ""},  // the TLS handshake fails
        {"file:///etc/passwd", Status::SecurityError, 0, "http"},
        {"ftp://127.0.0.1/x", Status::SecurityError, 0, "http"},
        {"not a url at all", Status::SecurityError, 0, "http"},
    };
    WebClient client(queue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        clearTraceLog();
        const auto result = fetch(client, c.url);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, c.status) << result->error;
        EXPECT_EQ(result->httpCode, c.httpCode);
        EXPECT_EQ(result->body, "");  // never a truncated or error page as success
        EXPECT_NE(result->error.find(c.errorHas), std::string::npos) << result->error;
        EXPECT_NE(traceLog().find(c.url), std::string::npos) << traceLog();
    }
}

TEST_F(WebClientTest, SlowAnswerTimesOut) {
    WebClient client(queue, WebLimits{.timeout = 300ms});
    const auto started = std::chrono::steady_clock::now();
    const auto result = fetch(client, server.url("/slow"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, Status::NetworkError);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
    WebClient client(queue);
    bool slowCalled = false, fastCalled = false;
    // In flight: the server holds the answer; cancelling aborts the transfer.
    RequestHandle slow =
        client.get(server.url("/slow"), [&](const WebResult&) { slowCalled = true; });
    ASSERT_TRUE(server.waitForRequests("/slow"));
    slow.cancel();
    EXPECT_TRUE(slow.cancelled());
    ASSERT_TRUE(pumpUntil([&] { return client.inFlight() == 0; }));

    // Already answered and waiting in the queue: cancelling still wins.
    RequestHandle fast =
        client.get(server.url("/hello"), [&](const WebResult&) { fastCalled = true; });
    while (client.inFlight() != 0)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(queue.empty());
    fast.cancel();
    queue.drain();
    EXPECT_FALSE(slowCalled);
    EXPECT_FALSE(fastCalled);
}

TEST_F(WebClientTest, DestroyingTheClientDropsEverythingOutstanding) {
    bool called = false;
    {
        WebClient client(queue);
        client.get(server.url("/slow"), [&](const WebResult&) { called = true; });
        client.get(server.url("/hello"), [&](const WebResult&) { called = true; });
        ASSERT_TRUE(server.waitForRequests("/slow"));
        ASSERT_TRUE(server.waitForRequests("/hello"));
        while (client.inFlight() > 1)
            std::this_thread::sleep_for(1ms);
    }  // one answer queued, one transfer still running
    queue.drain();
    EXPECT_FALSE(called);
}

TEST(WebUrl, AcceptsOnlyHttpAndHttps) {
    EXPECT_TRUE(isWebUrl("http://example.com/a?b=c"));
    EXPECT_TRUE(isWebUrl("HTTPS://example.com"));
    for (const char* bad : {"file:///etc/passwd", "ftp://example.com/", "javascript:alert(1)",
                            "example.com", "", "http//broken", "data:text/html,hi"}) {
        EXPECT_FALSE(isWebUrl(bad)) << bad;
    }
}

}  // namespace
}  // namespace rt
