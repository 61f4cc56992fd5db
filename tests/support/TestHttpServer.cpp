/*
 * Answers HTTP requests on loopback with handlers that a test registers by path. Start binds the
 * socket and launches the accept thread, which gives each connection a thread of its own; that
 * thread reads the request head, records it, then runs the matching handler or answers 404. The
 * atomic `stop_` is the shared end signal, and the loops wait in short polls so that they notice
 * it soon. `mutex_` guards the recorded requests and the connection threads, but not the routes,
 * which is why these must be complete before Start.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace sp::test {

namespace {

using Clock = std::chrono::steady_clock;

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    // For " text/html" a is 1 and b is 9, giving the 9 characters from index 1. A blank string has
    // no first character to find and yields an empty one.
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

bool TestHttpServer::Reply::Head(int status, const std::vector<std::string>& headers) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    for (auto& h : headers) head += h + "\r\n";
    head += "\r\n";
    return Write(head);
}

bool TestHttpServer::Reply::Send(int status, std::string_view body, const std::vector<std::string>& headers) {
    std::vector<std::string> all = headers;
    // Both headers are added after the caller's, so a caller that passes its own Content-Length
    // would send it twice; use Head and Write for a deliberately odd answer.
    all.push_back("Content-Length: " + std::to_string(body.size()));
    all.push_back("Connection: close");
    return Head(status, all) && Write(body);
}

bool TestHttpServer::Reply::Write(std::string_view bytes) {
    size_t done = 0;
    // send may take only part of the bytes, so `done` moves on by what was accepted. The 50 ms
    // poll lets a client that stops reading hold the loop only until `stop_` is seen.
    while (done < bytes.size()) {
        if (stop_) return false;
        pollfd p{fd_, POLLOUT, 0};
        int r = ::poll(&p, 1, 50);
        if (r < 0) return false;
        if (r == 0) continue;
        if (p.revents & (POLLERR | POLLHUP)) return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test process.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool TestHttpServer::Reply::Sleep(double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (stop_) return false;
        // A client that hung up shows as readable with nothing to read.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char c;
            // MSG_PEEK leaves real data in place for a later read; a result of 0 means the client
            // closed its side.
            if (::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return false;
        }
    }
    return true;
}

TestHttpServer::TestHttpServer(double lifetimeSeconds) : lifetime_(lifetimeSeconds) {}

TestHttpServer::~TestHttpServer() { Stop(); }

bool TestHttpServer::Start() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below, so parallel
    // test runs do not collide.
    a.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, because the thread uses `listenFd_` as soon as it runs.
    acceptThread_ = std::thread([this] { acceptLoop(lifetime_); });
    return true;
}

void TestHttpServer::Stop() {
    stop_ = true;
    // The accept thread is joined first, so no connection can be added after the swap below.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        threads.swap(connections_);
    }
    // Joined without the lock: serve takes `mutex_` to record its request, so holding it here
    // would deadlock. A second Stop finds nothing left to join or close, so the destructor may
    // follow an explicit call.
    for (auto& t : threads) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

std::string TestHttpServer::Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

int TestHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Compares the path without its query, so "/a?x=1" counts for "/a". Requests that ended in a
    // 404 count too.
    return int(std::count_if(seen_.begin(), seen_.end(), [&](const Request& r) { return r.path == path; }));
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void TestHttpServer::acceptLoop(double lifetimeSeconds) {
    auto end = Clock::now() + std::chrono::duration<double>(lifetimeSeconds);
    while (!stop_ && Clock::now() < end) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Finished threads stay in the list until Stop joins them.
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
    stop_ = true;  // past its lifetime: end the open connections too
}

void TestHttpServer::serve(int fd) {
    // Read the request head: bounded in size and time.
    std::string in;
    auto deadline = Clock::now() + std::chrono::seconds(3);
    // Stops at the blank line, or at a first byte of 0x16, which opens a TLS handshake record.
    // Size is checked before each read, so `in` can reach 16383 + 4096 = 20479 bytes.
    while (in.find("\r\n\r\n") == std::string::npos && (in.empty() || in[0] != '\x16') && in.size() < 16384 && !stop_ &&
           Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, size_t(n));
    }
    if (!in.empty() && in[0] == '\x16') {
        // A TLS handshake: this server speaks plain HTTP only.
        Reply(fd, stop_).Write("no TLS here\r\n");
        ::close(fd);
        return;
    }
    size_t headEnd = in.find("\r\n\r\n");
    // An incomplete head gets no answer and is not recorded, so hits() does not see it.
    if (headEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    Request req;
    size_t lineEnd = in.find("\r\n");
    std::string first = in.substr(0, lineEnd);
    // "GET /a?b=1 HTTP/1.1" has its spaces at 3 and 10, so the target is the 6 characters from
    // index 4. With fewer than two spaces, method and target stay empty.
    size_t s1 = first.find(' '), s2 = first.rfind(' ');
    if (s1 != std::string::npos && s2 > s1) {
        req.method = first.substr(0, s1);
        req.target = first.substr(s1 + 1, s2 - s1 - 1);
    }
    size_t q = req.target.find('?');
    req.path = req.target.substr(0, q);
    if (q != std::string::npos) req.query = req.target.substr(q + 1);
    // Lines without a colon are skipped, and the last of several headers with the same name wins.
    // With no headers, `pos` starts beyond `headEnd` and the loop does not run.
    for (size_t pos = lineEnd + 2; pos < headEnd;) {
        size_t e = in.find("\r\n", pos);
        std::string line = in.substr(pos, e - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) req.headers[lower(line.substr(0, colon))] = trim(line.substr(colon + 1));
        pos = e + 2;
    }
    {
        // Recorded before the handler runs, so hits() includes a request still being answered. The
        // scope frees the lock first, letting a handler call hits() itself.
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(req);
    }
    Reply reply(fd, stop_);
    auto it = routes_.find(req.path);
    if (it != routes_.end()) it->second(req, reply);
    else reply.Send(404, "no such route");
    ::shutdown(fd, SHUT_WR);
    // Let the client read to the end before the socket goes away.
    Reply(fd, stop_).Sleep(0.2);
    ::close(fd);
}

int ClosedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    // The socket was bound but never put into listening, so connecting is refused as long as
    // nobody else takes the port.
    int port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

}  // namespace sp::test
