// The HTTP client against a loopback server living in the test process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/net/HttpModule.h"
#include "engine/net/HttpUrl.h"
#include "support/TestHttpServer.h"

using namespace sp;
using sp::test::TestHttpServer;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kMiB = size_t(1) << 20;
constexpr size_t kHuge = 10 * kMiB;

RuntimeOptions testOptions() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

void addRoutes(TestHttpServer& s) {
    using R = TestHttpServer::Reply;
    using Q = TestHttpServer::Request;
    s.On("/heli/version.php", [](const Q&, R& w) { w.Send(200, "2\n3"); });
    s.On("/missing", [](const Q&, R& w) { w.Send(404, "not here"); });
    s.On("/fail", [](const Q&, R& w) { w.Send(500, "boom"); });
    s.On("/empty", [](const Q&, R& w) { w.Send(200, ""); });
    s.On("/slow", [](const Q&, R& w) {
        if (w.Sleep(3)) w.Send(200, "late");
    });
    s.On("/big", [](const Q&, R& w) {
        if (!w.Head(200, {"Content-Length: " + std::to_string(kHuge), "Connection: close"})) return;
        std::string chunk(64 * 1024, 'x');
        for (size_t sent = 0; sent < kHuge && w.Write(chunk);) sent += chunk.size();
    });
    s.On("/big-unannounced", [](const Q&, R& w) {
        if (!w.Head(200, {"Connection: close"})) return;
        std::string chunk(64 * 1024, 'x');
        for (size_t sent = 0; sent < kHuge && w.Write(chunk);) sent += chunk.size();
    });
    s.On("/chunked", [](const Q&, R& w) {
        if (!w.Head(200, {"Transfer-Encoding: chunked", "Connection: close"})) return;
        std::string chunk = "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
        for (size_t sent = 0; sent < kHuge && w.Write(chunk);) sent += 0x10000;
        w.Write("0\r\n\r\n");
    });
    s.On("/exact", [](const Q& q, R& w) {
        // "/exact?n=1234": a body of exactly n bytes.
        size_t n = std::strtoul(q.query.substr(2).c_str(), nullptr, 10);
        w.Send(200, std::string(n, 'e'));
    });
    s.On("/redirect", [](const Q&, R& w) { w.Send(302, "", {"Location: /heli/version.php"}); });
    s.On("/redirect-file", [](const Q&, R& w) { w.Send(302, "", {"Location: file:///etc/passwd"}); });
    s.On("/redirect-ftp", [&s](const Q&, R& w) {
        w.Send(302, "", {"Location: ftp://127.0.0.1:" + std::to_string(s.port()) + "/heli/version.php"});
    });
    s.On("/loop", [](const Q&, R& w) { w.Send(302, "", {"Location: /loop"}); });
    // The same loopback server under another host name, and under its own.
    s.On("/offhost", [&s](const Q&, R& w) {
        w.Send(302, "", {"Location: http://localhost:" + std::to_string(s.port()) + "/elsewhere"});
    });
    s.On("/samehost", [&s](const Q&, R& w) {
        w.Send(301, "", {"Location: http://127.0.0.1:" + std::to_string(s.port()) + "/elsewhere"});
    });
    s.On("/offhost-later", [](const Q&, R& w) { w.Send(302, "", {"Location: /offhost"}); });
    s.On("/elsewhere", [](const Q&, R& w) { w.Send(200, "moved"); });
    // /hopN redirects N times before landing.
    for (int n = 0; n <= 4; ++n)
        s.On("/hop" + std::to_string(n), [n](const Q&, R& w) {
            if (n == 0) w.Send(200, "landed");
            else w.Send(302, "", {"Location: /hop" + std::to_string(n - 1)});
        });
    s.On("/drip", [](const Q&, R& w) {
        // 40 kB over about 0.6 s, announced up front.
        if (!w.Head(200, {"Content-Length: 40000", "Connection: close"})) return;
        for (int i = 0; i < 40; ++i)
            if (!w.Write(std::string(1000, 'd')) || !w.Sleep(0.015)) return;
    });
    s.On("/binary", [](const Q&, R& w) {
        std::string b;
        for (int i = 0; i < 1024; ++i) b += char(i & 0xff);
        w.Send(200, b, {"Content-Type: image/png"});
    });
    s.On("/echo-ua", [](const Q& q, R& w) {
        auto it = q.headers.find("user-agent");
        w.Send(200, it == q.headers.end() ? "" : it->second);
    });
    s.On("/echo-header", [](const Q& q, R& w) {
        auto it = q.headers.find("x-skid-test");
        w.Send(200, it == q.headers.end() ? "" : it->second);
    });
    s.On("/garbage", [](const Q&, R& w) { w.Write("THIS IS NOT HTTP\r\n\r\nat all"); });
    s.On("/hangup", [](const Q&, R&) {});
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback server must be reached directly, whatever the environment says.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        addRoutes(server);
        ASSERT_TRUE(server.Start());
        rt = std::make_unique<Runtime>(testOptions());
    }
    void TearDown() override {
        rt.reset();
        server.Stop();
    }

    // Ticks the runtime like the game loop does until `done` or the wall-clock limit.
    template <class F>
    bool tickUntil(F done, double seconds = 5) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > end) return false;
            auto t0 = Clock::now();
            rt->Tick(1.0f / 60.0f);
            longestTick = std::max(longestTick, std::chrono::duration<double>(Clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TestHttpServer server;
    std::unique_ptr<Runtime> rt;
    double longestTick = 0;
};

struct OutcomeCase {
    std::string target;  // path on the test server, or a full URL
    HttpOptions options;
    bool ok;
    int status;
    std::string error;
    std::optional<std::string> text;
};

}  // namespace

// Every kind of ending at once: the requests run side by side while the frame loop keeps
// ticking, and none of them holds a frame up.
TEST_F(HttpTest, OutcomesOfRequestsRunningTogether) {
    HttpOptions fast;
    fast.timeoutSeconds = 1;
    HttpOptions cap1000;
    cap1000.maxBytes = 1000;
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/x";
    const std::string tlsToPlain = "https://127.0.0.1:" + std::to_string(server.port()) + "/heli/version.php";
    const std::vector<OutcomeCase> cases = {
        {"/heli/version.php?do=visit&type=sirenslide", {}, true, 200, "", "2\n3"},
        {"/missing", {}, false, 404, "HTTP 404", ""},
        {"/fail", {}, false, 500, "HTTP 500", ""},
        {"/empty", {}, true, 200, "", ""},
        {"/slow", fast, false, 0, "timeout", ""},
        {"/big", {}, false, 200, "too large", ""},
        {"/big-unannounced", {}, false, 200, "too large", ""},
        {"/chunked", {}, false, 200, "too large", ""},
        {"/exact?n=1000", cap1000, true, 200, "", std::string(1000, 'e')},
        {"/exact?n=1001", cap1000, false, 200, "too large", ""},
        {"/redirect", {}, true, 200, "", "2\n3"},
        {"/redirect-file", {}, false, 302, "not allowed", ""},
        {"/redirect-ftp", {}, false, 302, "not allowed", ""},
        {"/hop3", {}, true, 200, "", "landed"},
        {"/hop4", {}, false, 302, "too many redirects", ""},
        {"/loop", {}, false, 302, "too many redirects", ""},
        {"/garbage", {}, false, 0, "bad answer", ""},
        {"/hangup", {}, false, 0, "empty answer", ""},
        {closed, {}, false, 0, "cannot connect", ""},
        {tlsToPlain, {}, false, 0, "TLS error", ""},
    };
    std::vector<HttpRequestPtr> reqs;
    for (auto& c : cases) reqs.push_back(Http::Get(c.target[0] == '/' ? server.Url(c.target) : c.target, c.options));
    ASSERT_TRUE(tickUntil([&] {
        for (auto& r : reqs)
            if (!r->isDone()) return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& r = *reqs[i];
        SCOPED_TRACE(c.target);
        EXPECT_EQ(r.succeeded(), c.ok);
        EXPECT_EQ(r.status(), c.status);
        EXPECT_EQ(r.error(), c.error);
        if (c.text) {
            EXPECT_EQ(r.text(), *c.text);
        }
        size_t cap = c.options.maxBytes;
        EXPECT_LE(r.bytesReceived(), cap);
    }
    // An announced length over the cap is refused before any of the body is taken.
    EXPECT_EQ(reqs[5]->bytesReceived(), 0u);
    // The scheme filter held: nothing was fetched through the refused redirects.
    EXPECT_EQ(server.hits("/etc/passwd"), 0);
    EXPECT_EQ(server.hits("/heli/version.php"), 2);  // direct, and through /redirect
    EXPECT_EQ(server.hits("/hop0"), 1);              // three hops allowed, four not
    EXPECT_EQ(rt->module<HttpModule>()->activeCount(), 0u);
    // The slow answer took a second of waiting, and a client that waited for it inside a
    // frame would have one frame that long. The margin is wide: sanitizer builds on a busy
    // machine have slow frames of their own.
    EXPECT_LT(longestTick, 0.9);
}

TEST_F(HttpTest, UnsafeAddressesAndHeadersNeverReachTheWire) {
    const std::string base = server.Url("");
    struct Case {
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", {}, "bad URL"},
        {"127.0.0.1/heli/version.php", {}, "bad URL"},
        {"http://", {}, "bad URL"},
        {"http:///heli/version.php", {}, "bad URL"},
        {"http:/127.0.0.1/x", {}, "bad URL"},
        {base + "/heli/version.php x", {}, "bad URL"},
        {base + "/heli/version.php\r\nX-Injected: 1", {}, "bad URL"},
        {base + "/heli/\tversion.php", {}, "bad URL"},
        {base + "/caf\xc3\xa9", {}, "bad URL"},
        {base + "\\..\\heli", {}, "bad URL"},
        {base + "/\"quoted\"", {}, "bad URL"},
        {"http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/heli/version.php", {}, "bad URL"},
        {"http://127.0.0.1:99999/x", {}, "bad URL"},
        {"file:///etc/passwd", {}, "not allowed"},
        {"FILE:///etc/passwd", {}, "not allowed"},
        {"ftp://127.0.0.1/heli/version.php", {}, "not allowed"},
        {"gopher://127.0.0.1:" + std::to_string(server.port()) + "/", {}, "not allowed"},
        {"javascript:alert(1)", {}, "not allowed"},
        {base + "/echo-header", {{"X-Skid-Test", "a\r\nX-Injected: 1"}}, "bad header"},
        {base + "/echo-header", {{"X Skid", "a"}}, "bad header"},
        {base + "/echo-header", {{"", "a"}}, "bad header"},
    };
    LogCapture log;
    int calls = 0;
    std::vector<HttpRequestPtr> reqs;
    for (auto& c : cases) {
        HttpOptions o;
        o.headers = c.headers;
        reqs.push_back(Http::Get(c.url, o, [&](HttpRequest&) { ++calls; }));
        SCOPED_TRACE(c.url);
        EXPECT_TRUE(reqs.back()->isDone());
        EXPECT_FALSE(reqs.back()->succeeded());
        EXPECT_EQ(reqs.back()->error(), c.error);
        EXPECT_EQ(reqs.back()->status(), 0);
    }
    // Callbacks never run inside Get: they come with the next frame, once each.
    EXPECT_EQ(calls, 0);
    rt->Tick(1.0f / 60.0f);
    EXPECT_EQ(calls, int(cases.size()));
    rt->RunFrames(3);
    EXPECT_EQ(calls, int(cases.size()));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(log.contains("http: refused GET file:///etc/passwd: not allowed"));
    // The injected line break is not copied into the log.
    EXPECT_FALSE(log.contains("\nX-Injected"));
    // Upper-case schemes and plain http with a port are fine.
    EXPECT_TRUE(HttpUrl::Check("HTTP://127.0.0.1:8080/heli/version.php?do=new&type=sirenslide"));
    EXPECT_TRUE(HttpUrl::Check("https://example.org/ad/1.json"));
    EXPECT_TRUE(HttpUrl::Check("http://[::1]:8080/uploads/adverts/1a.png?v=2#top"));
    EXPECT_TRUE(HttpUrl::Check("https://example.org/caf%C3%A9"));
}

TEST_F(HttpTest, SendsTheGameUserAgentAndExtraHeaders) {
    HttpOptions o;
    o.headers = {{"X-Skid-Test", "drift 42"}};
    auto ua = Http::Get(server.Url("/echo-ua"));
    auto hdr = Http::Get(server.Url("/echo-header"), o);
    ASSERT_TRUE(tickUntil([&] { return ua->isDone() && hdr->isDone(); }));
    EXPECT_EQ(ua->text(), "SkidPatrol/" + Application::version());
    EXPECT_EQ(HttpModule::UserAgent(), "SkidPatrol/" + Application::version());
    EXPECT_EQ(hdr->text(), "drift 42");
}

TEST_F(HttpTest, BinaryBodiesArriveIntactAndProgressRises) {
    auto bin = Http::Get(server.Url("/binary"));
    auto drip = Http::Get(server.Url("/drip"));
    std::vector<float> seen;
    ASSERT_TRUE(tickUntil([&] {
        seen.push_back(drip->progress());
        return bin->isDone() && drip->isDone();
    }));
    ASSERT_TRUE(bin->succeeded()) << bin->error();
    ASSERT_EQ(bin->bytes().size(), 1024u);
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(static_cast<unsigned char>(bin->bytes()[i]), i & 0xff);
    ASSERT_TRUE(drip->succeeded()) << drip->error();
    EXPECT_EQ(drip->text().size(), 40000u);
    EXPECT_FLOAT_EQ(drip->progress(), 1.0f);
    bool sawMiddle = false;
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]);
        if (seen[i] > 0.05f && seen[i] < 0.95f) sawMiddle = true;
    }
    EXPECT_TRUE(sawMiddle);
}

TEST_F(HttpTest, CallbacksRunOnceOnTheMainThreadAndMayStartMoreRequests) {
    const auto mainThread = std::this_thread::get_id();
    int firstCalls = 0, secondCalls = 0;
    HttpRequestPtr second;
    std::string secondText;
    auto first = Http::Get(server.Url("/heli/version.php"), {}, [&](HttpRequest& r) {
        ++firstCalls;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(r.isDone());
        EXPECT_EQ(r.text(), "2\n3");
        // Chained fetch from inside a callback, as the link list does.
        second = Http::Get(server.Url("/redirect"), {}, [&](HttpRequest& r2) {
            ++secondCalls;
            secondText = r2.text();
            throw std::runtime_error("a game bug");  // logged, never breaks the client
        });
    });
    EXPECT_EQ(firstCalls, 0);
    LogCapture log;
    ASSERT_TRUE(tickUntil([&] { return secondCalls > 0; }));
    rt->RunFrames(5);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(secondText, "2\n3");
    EXPECT_TRUE(log.contains("threw: a game bug"));
    // The client still works after the throwing callback.
    auto third = Http::Get(server.Url("/heli/version.php"));
    ASSERT_TRUE(tickUntil([&] { return third->isDone(); }));
    EXPECT_TRUE(third->succeeded());
}

TEST_F(HttpTest, AbortStopsTheTransferAndSilencesTheCallback) {
    int calls = 0;
    auto drip = Http::Get(server.Url("/drip"), {}, [&](HttpRequest&) { ++calls; });
    ASSERT_TRUE(tickUntil([&] { return drip->bytesReceived() > 0; }));
    ASSERT_FALSE(drip->isDone());
    drip->Abort();
    EXPECT_TRUE(drip->isDone());
    EXPECT_TRUE(drip->aborted());
    EXPECT_FALSE(drip->succeeded());
    EXPECT_EQ(drip->error(), "aborted");
    EXPECT_TRUE(drip->text().empty());
    EXPECT_EQ(rt->module<HttpModule>()->activeCount(), 0u);
    drip->Abort();  // twice is harmless
    rt->RunFrames(30);
    EXPECT_EQ(calls, 0);

    // Ended but not yet delivered: the abort still wins over the pending callback.
    auto refused = Http::Get("ftp://127.0.0.1/x", {}, [&](HttpRequest&) { ++calls; });
    refused->Abort();
    rt->RunFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(refused->error(), "not allowed");  // a finished request keeps its result

    // Aborting one request from another's callback, in the same frame.
    HttpRequestPtr victim = Http::Get(server.Url("/slow"), {}, [&](HttpRequest&) { ++calls; });
    auto killer = Http::Get(server.Url("/heli/version.php"), {}, [&](HttpRequest&) { victim->Abort(); });
    ASSERT_TRUE(tickUntil([&] { return killer->isDone() && victim->isDone(); }));
    rt->RunFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(victim->error(), "aborted");
}

namespace {
struct Listener : Component {};
}  // namespace

TEST_F(HttpTest, ACallbackOwnedByADestroyedComponentIsSkipped) {
    GameObject* gone = GameObject::Create("Gone");
    GameObject* kept = GameObject::Create("Kept");
    int goneCalls = 0, keptCalls = 0;
    auto a = Http::Get(server.Url("/heli/version.php"), {}, gone->AddComponent<Listener>(),
                       [&](HttpRequest&) { ++goneCalls; });
    auto b = Http::Get(server.Url("/heli/version.php"), {}, kept->AddComponent<Listener>(),
                       [&](HttpRequest&) { ++keptCalls; });
    DestroyImmediate(gone);
    ASSERT_TRUE(tickUntil([&] { return a->isDone() && b->isDone() && keptCalls > 0; }));
    EXPECT_TRUE(a->succeeded());  // the request itself still ran
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(keptCalls, 1);
}

namespace {
Coroutine fetchBoth(std::string url, std::string* first, std::string* second) {
    HttpRequestPtr req = Http::Get(url);
    co_await WaitUntil{[&] { return req->isDone(); }};
    *first = req->succeeded() ? req->text() : "error: " + req->error();
    HttpRequestPtr again = Http::Get(url);
    co_await Http::Wait(again);
    *second = again->succeeded() ? again->text() : "error: " + again->error();
}
}  // namespace

TEST_F(HttpTest, TimedSequencesWaitForRequests) {
    std::string first, second;
    rt->StartCoroutine(fetchBoth(server.Url("/heli/version.php"), &first, &second));
    EXPECT_TRUE(first.empty());
    ASSERT_TRUE(tickUntil([&] { return !second.empty(); }));
    EXPECT_EQ(first, "2\n3");
    EXPECT_EQ(second, "2\n3");
    // A wait on an aborted request is over too.
    auto req = Http::Get(server.Url("/slow"));
    bool over = false;
    auto seq = [&]() -> Coroutine {
        co_await Http::Wait(req);
        over = true;
    };
    rt->StartCoroutine(seq());
    rt->RunFrames(2);
    EXPECT_FALSE(over);
    req->Abort();
    rt->RunFrames(2);
    EXPECT_TRUE(over);
}

TEST_F(HttpTest, DestroyingTheRuntimeMidTransferIsSafe) {
    int calls = 0;
    auto slow = Http::Get(server.Url("/slow"), {}, [&](HttpRequest&) { ++calls; });
    auto drip = Http::Get(server.Url("/drip"), {}, [&](HttpRequest&) { ++calls; });
    std::string never;
    rt->StartCoroutine(fetchBoth(server.Url("/slow"), &never, &never));
    ASSERT_TRUE(tickUntil([&] { return drip->bytesReceived() > 0; }));
    auto refused = Http::Get("ftp://127.0.0.1/", {}, [&](HttpRequest&) { ++calls; });  // delivery pending
    rt.reset();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(never.empty());
    for (auto* r : {&slow, &drip}) {
        EXPECT_TRUE((*r)->isDone());
        EXPECT_FALSE((*r)->succeeded());
        EXPECT_EQ((*r)->error(), "shut down");
        (*r)->Abort();  // safe with the module gone
    }
    // With no runtime nothing could deliver an answer: the request fails at once.
    auto orphan = Http::Get(server.Url("/heli/version.php"), {}, [&](HttpRequest&) { ++calls; });
    EXPECT_TRUE(orphan->isDone());
    EXPECT_EQ(orphan->error(), "no runtime");
    EXPECT_EQ(calls, 0);
    // A new runtime gets a fresh client.
    rt = std::make_unique<Runtime>(testOptions());
    auto fresh = Http::Get(server.Url("/heli/version.php"));
    ASSERT_TRUE(tickUntil([&] { return fresh->isDone(); }));
    EXPECT_EQ(fresh->text(), "2\n3");
}

TEST_F(HttpTest, OutOfRangeOptionsFallBackToSafeLimits) {
    LogCapture log;
    HttpOptions o;
    o.timeoutSeconds = 0;  // would mean "no timeout" to curl
    o.maxBytes = 0;
    auto r = Http::Get(server.Url("/heli/version.php"), o);
    ASSERT_TRUE(tickUntil([&] { return r->isDone(); }));
    EXPECT_TRUE(r->succeeded());
    EXPECT_TRUE(log.contains("http: timeout out of range, using 10 s"));
    EXPECT_TRUE(log.contains("http: size cap out of range"));
}

// A redirect may move within the host the request was made to, never to another one.
TEST_F(HttpTest, RedirectsNeverLeaveTheRequestedHost) {
    struct Case {
        std::string path;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"/samehost", true, ""},
        {"/offhost", false, "redirect to another host"},
        {"/offhost-later", false, "redirect to another host"},
    };
    std::vector<HttpRequestPtr> reqs;
    for (auto& c : cases) reqs.push_back(Http::Get(server.Url(c.path)));
    HttpOptions anywhere;
    anywhere.redirectsMayLeaveHost = true;  // a caller that asks for it
    reqs.push_back(Http::Get(server.Url("/offhost"), anywhere));
    ASSERT_TRUE(tickUntil([&] {
        for (auto& r : reqs)
            if (!r->isDone()) return false;
        return true;
    }));
    EXPECT_TRUE(reqs.back()->succeeded()) << reqs.back()->error();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(reqs[i]->succeeded(), cases[i].ok);
        EXPECT_EQ(reqs[i]->error(), cases[i].error);
        if (cases[i].ok) {
            EXPECT_EQ(reqs[i]->text(), "moved");
        }
    }
    EXPECT_EQ(server.hits("/elsewhere"), 2) << "the same-host redirect and the one allowed to leave";
}
