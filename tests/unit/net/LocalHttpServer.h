#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the web client's tests. Each
// connection is served on its own thread; every thread is joined when the server goes away.
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt::testing {

class LocalHttpServer {
  public:
    // Paths served:
    //   /hello            200 "hello, world"
    //   /missing          404
    //   /slow             answers only when the server stops
    //   /big              200 with a Content-Length of 3 MiB
    //   /stream           3 MiB with no length given (connection closes at the end)
    //   /redirect         302 to /hello
    //   /loop             302 to itself
    //   /to-file          302 to file:///etc/passwd
    // A TLS handshake gets a plain-text answer, so https:// here fails as a bad server would.
    // Pages set with `page` are served as given, before the paths above. A port of 0 picks a free
    // one; another port (a closedPort() of earlier, say) is taken as it is.
    explicit LocalHttpServer(int port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    // Serves `body` with `status` at `path` from now on (as text/html).
    void page(const std::string& path, std::string body, int status = 200);
    // Blocks (up to 3 s) until `path` has been requested `count` times; false on time-out.
    bool waitForRequests(const std::string& path, int count = 1);

    // Every request target (path and query) received so far, in order.
    std::vector<std::string> targets();

    // A port on which nothing listens (bound, then closed).
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::map<std::string, int> m_seen;
    struct Page {
        int status = 200;
        std::string body;
    };
    std::map<std::string, Page> m_pages;  // by path, the query left off
    std::vector<std::string> m_targets;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

}  // namespace rt::testing
