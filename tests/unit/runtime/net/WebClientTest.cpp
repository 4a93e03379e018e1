/*
 * Exercises the web client against a local HTTP server: delivery, failure kinds, timeout,
 * cancelling, teardown and decoding, plus the text and URL checks. Transfers proceed without the
 * test thread, and their results wait in a queue until that thread drains it, which is when
 * callbacks run. The tests use this gap, choosing when to drain so that they can cancel a request
 * or destroy the client at a known stage. The fixture owns the queue and the server, so both
 * outlive the client each test creates.
 */
#include "runtime/net/WebClient.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "fixtures/LocalHttpServer.h"
#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"
#include "runtime/net/TextAnswer.h"
#include "runtime/net/WebUrl.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using Status = WebResult::Status;

class WebClientTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    // Tests search the trace for their own messages, so text left by an earlier one must not be
    // there to match.
    void SetUp() override { clearTraceLog(); }

    // Runs the frame loop's part (draining the queue) until `done` holds; false after 3 s.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Draining comes before the check because the callbacks that make `done` true run
            // inside it, on this thread.
            queue.drain();
            if (done())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Turns the callback interface into a blocking call. An empty result means no callback came
    // within the 3 seconds of pumpUntil, so callers assert it before reading. The handle from
    // get() is dropped, which does not cancel the request.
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
    // Nothing has drained the queue yet, so seeing the second hop arrive shows that the redirect
    // is followed without help from the game thread.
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
    // The code is the last one the server sent, even when the request fails: an oversized body
    // keeps its 200 and a refused redirect its 302. It is 0 when no HTTP answer came, as with a
    // closed port, a failed handshake or a rejected scheme.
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
    // One client serves all the rows, so a failure must also leave it able to handle the next
    // request.
    WebClient client(queue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each row, so the URL found in the trace below must have been logged by this
        // request.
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
    // The lower bound shows that the request really waited for its limit instead of failing at
    // once for another reason.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
    WebClient client(queue);
    bool slowCalled = false, fastCalled = false;
    // In flight: the server holds the answer; cancelling aborts the transfer.
    RequestHandle slow =
        client.get(server.url("/slow"), [&](const WebResult&) { slowCalled = true; });
    // Without this wait the cancel could come before the request had reached the server, and the
    // running transfer would go untested.
    ASSERT_TRUE(server.waitForRequests("/slow"));
    slow.cancel();
    EXPECT_TRUE(slow.cancelled());
    ASSERT_TRUE(pumpUntil([&] { return client.inFlight() == 0; }));

    // Already answered and waiting in the queue: cancelling still wins.
    RequestHandle fast =
        client.get(server.url("/hello"), [&](const WebResult&) { fastCalled = true; });
    // Must not drain here, or the callback would run before the cancel. The check that follows
    // also needs the client to queue an answer before it stops counting the request as in flight.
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
        // The count falls from 2 to 1 when "/hello" is answered while "/slow" is still held, so
        // the client is destroyed with one request in each state.
        while (client.inFlight() > 1)
            std::this_thread::sleep_for(1ms);
    }  // one answer queued, one transfer still running
    // The queue outlives the client, so an answer left in it must not reach its callback now.
    queue.drain();
    EXPECT_FALSE(called);
}

std::string gzipped(const std::string& text) {
    z_stream z{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case, with some room to spare, so that a single deflate call with
    // Z_FINISH can complete the stream.
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A server or proxy may compress its answer: the client asks for what libcurl can decode and
// hands on the text, and an answer that still is not text (compressed without saying so) is
// refused rather than shown as garbage.
TEST_F(WebClientTest, CompressedAnswersAreDecodedAndBinaryOnesRefused) {
    const std::string page = "<html><body>" + std::string(500, 'p') + "</body></html>";
    server.page("/gzip", gzipped(page), 200, "Content-Encoding: gzip\r\n");
    server.page("/unlabelled", gzipped(page));
    // A run of 3 MiB of one letter packs into a few kilobytes, so the limit can trip only if
    // decoded bytes are counted.
    server.page("/bomb", gzipped(std::string(3 * 1024 * 1024, 'b')), 200,
                "Content-Encoding: gzip\r\n");
    WebClient client(queue);

    const auto decoded = fetch(client, server.url("/gzip"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->status, Status::Ok) << decoded->error;
    EXPECT_EQ(decoded->body, page);
    // Read before the next fetch, while the last recorded head still belongs to the "/gzip"
    // request.
    const auto heads = server.requestHeads();
    ASSERT_FALSE(heads.empty());
    EXPECT_NE(heads.back().find("Accept-Encoding: "), std::string::npos) << heads.back();
    EXPECT_NE(heads.back().find("gzip"), std::string::npos) << heads.back();

    // With no encoding header the body stays compressed, and a gzip stream opens with the control
    // byte 0x1f, which the text check rejects.
    const auto raw = fetch(client, server.url("/unlabelled"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->status, Status::NetworkError);
    EXPECT_EQ(raw->body, "");
    EXPECT_NE(raw->error.find("not text"), std::string::npos) << raw->error;

    // The size limit holds for what the answer decodes to, not only for what came over the wire.
    const auto bomb = fetch(client, server.url("/bomb"));
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->status, Status::NetworkError);
    EXPECT_NE(bomb->error.find("larger than"), std::string::npos) << bomb->error;
}

TEST(TextAnswer, ControlBytesOtherThanLayoutOnesAreNotText) {
    EXPECT_FALSE(whyNotText("<p>Ünïcödé, tabs\tand\r\nlines\f</p>"));
    // A lone 0xe9 is not valid UTF-8 but passes, so the check looks for control bytes and does not
    // validate the encoding.
    EXPECT_FALSE(whyNotText("caf\xe9 in Latin-1"));
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a" and count as text.
    EXPECT_TRUE(whyNotText(std::string("a\0b", 3)));
    EXPECT_TRUE(whyNotText("\x1f\x8b\x08"));
}

TEST(WebUrl, AcceptsOnlyHttpAndHttps) {
    EXPECT_TRUE(isWebUrl("http://example.com/a?b=c"));
    // Schemes are matched without regard to case. The bad list below adds near misses, such as a
    // host with no scheme and "http" with its colon left out.
    EXPECT_TRUE(isWebUrl("HTTPS://example.com"));
    for (const char* bad : {"file:///etc/passwd", "ftp://example.com/", "javascript:alert(1)",
                            "example.com", "", "http//broken", "data:text/html,hi"}) {
        EXPECT_FALSE(isWebUrl(bad)) << bad;
    }
}

}  // namespace
}  // namespace rt
