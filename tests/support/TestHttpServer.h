#pragma once
// A tiny HTTP/1.1 responder for the HTTP client tests: loopback only, an ephemeral
// port, one thread per connection, one request per connection. It stops when
// destroyed, and by itself after a fixed lifetime so a stuck test cannot keep it up.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sp::test {

class TestHttpServer {
public:
    struct Request {
        std::string method, target, path, query;
        std::map<std::string, std::string> headers;  // names in lower case
    };

    // Writes the answer on one connection. Every call gives up (returns false) once the
    // client has gone or the server is stopping.
    class Reply {
    public:
        Reply(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
        // A whole answer with Content-Length.
        bool Send(int status, std::string_view body, const std::vector<std::string>& headers = {});
        // The status line and headers only, as given (no Content-Length added).
        bool Head(int status, const std::vector<std::string>& headers);
        bool Write(std::string_view bytes);
        bool Sleep(double seconds);

    private:
        int fd_;
        const std::atomic<bool>& stop_;
    };

    using Handler = std::function<void(const Request&, Reply&)>;

    explicit TestHttpServer(double lifetimeSeconds = 30);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Routes are matched on the exact path; register them before Start.
    void On(const std::string& path, Handler h) { routes_[path] = std::move(h); }
    bool Start();
    void Stop();

    int port() const { return port_; }
    std::string Url(const std::string& target) const;
    int hits(const std::string& path) const;
    std::vector<Request> requests() const;

private:
    void acceptLoop(double lifetimeSeconds);
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    double lifetime_;
    std::atomic<bool> stop_{false};
    std::map<std::string, Handler> routes_;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<Request> seen_;
};

// A loopback port that nothing listens on (bound, then released).
int ClosedLoopbackPort();

}  // namespace sp::test
