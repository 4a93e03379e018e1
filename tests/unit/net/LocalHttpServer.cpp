/*
 * Runs a throwaway HTTP server on the loopback address so that tests can make real requests
 * without a network. The constructor binds, listens and starts an acceptor thread, which hands
 * each connection to a thread that reads one request, notes its target, answers and closes. One
 * mutex guards the state these threads share with the test, and one condition variable wakes both
 * a test waiting for a request and an answer held back until shutdown.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>

namespace rt::testing {
namespace {

constexpr std::size_t kBigBytes = 3 * 1024 * 1024;

// Binds but does not listen. On failure it returns -1 and leaves `port` as it was.
int listenOnLoopback(int& port, int wanted = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(wanted));
    const int yes = 1;
    if (fd >= 0)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socklen_t len = sizeof addr;
    // With `wanted` 0 the system picks the port, so it is read back from the bound socket.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    // One send may take only part of a large body, so the rest goes out from where it stopped.
    // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
    // would end the test process.
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Each header in `extraHeaders` must end in CRLF, as the blank line that closes the header block
// follows directly.
std::string response(int code, const std::string& reason, const std::string& body,
                     const std::string& extraHeaders = "", const std::string& type = "text/plain") {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nContent-Type: " + type +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

}  // namespace

LocalHttpServer::LocalHttpServer(int port) {
    m_listener = listenOnLoopback(m_port, port);
    if (m_listener >= 0 && ::listen(m_listener, 16) == 0) {
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The acceptor is joined first, so that no thread is added to `m_connections` during the loop
    // below. The flag set above also releases a waiting /slow answer, whose join would otherwise
    // never return.
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (auto& t : m_connections)
        t.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LocalHttpServer::page(const std::string& path, std::string body, int status) {
    std::lock_guard lock(m_mutex);
    m_pages[path] = {status, std::move(body)};
}

std::vector<std::string> LocalHttpServer::targets() {
    std::lock_guard lock(m_mutex);
    return m_targets;
}

bool LocalHttpServer::waitForRequests(const std::string& path, int count) {
    std::unique_lock lock(m_mutex);
    // Counts are kept per full target, query included, from the server's start, and go up before
    // the answer is sent.
    return m_changed.wait_for(lock, std::chrono::seconds(3), [&] { return m_seen[path] >= count; });
}

int LocalHttpServer::closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

void LocalHttpServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
        }
        pollfd p{m_listener, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag, as notifying the condition
        // variable does not wake poll.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void LocalHttpServer::serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        request.append(buf, static_cast<std::size_t>(n));
        if (request[0] ==
            '\x16') {  // a TLS ClientHello: answer in plain text, as a wrong server would
            sendAll(fd, response(400, "Bad Request", "plain HTTP only"));
            return;
        }
    }
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1", the text between the first two spaces.
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    {
        std::lock_guard lock(m_mutex);
        ++m_seen[path];
        m_targets.push_back(path);
    }
    m_changed.notify_all();

    std::optional<Page> page;
    {
        std::lock_guard lock(m_mutex);
        // The query is cut off for this lookup only: "/a?b=1" finds a page set at "/a", while the
        // built-in paths below are compared with the whole target, so "/hello?b=1" gets a 404.
        if (const auto it = m_pages.find(path.substr(0, path.find('?'))); it != m_pages.end())
            page = it->second;
    }
    if (page) {
        sendAll(fd, response(page->status, page->status == 200 ? "OK" : "Error", page->body, "",
                             "text/html; charset=utf-8"));
    } else if (path == "/hello") {
        sendAll(fd, response(200, "OK", "hello, world"));
    } else if (path == "/slow") {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopping; });
        lock.unlock();
        sendAll(fd, response(200, "OK", "late"));
    } else if (path == "/big") {
        sendAll(fd, response(200, "OK", std::string(kBigBytes, 'b')));
    } else if (path == "/stream") {
        if (sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) {
            const std::string chunk(64 * 1024, 's');
            // 48 chunks of 64 KiB make 3 MiB; a client that hangs up ends the loop early.
            for (std::size_t sent = 0; sent < kBigBytes && sendAll(fd, chunk);)
                sent += chunk.size();
        }
    } else if (path == "/redirect") {
        sendAll(fd, response(302, "Found", "", "Location: /hello\r\n"));
    } else if (path == "/loop") {
        sendAll(fd, response(302, "Found", "", "Location: /loop\r\n"));
    } else if (path == "/to-file") {
        sendAll(fd, response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
    } else {
        sendAll(fd, response(404, "Not Found", "no such page"));
    }
    ::shutdown(fd, SHUT_WR);
}

}  // namespace rt::testing
