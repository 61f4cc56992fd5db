// The launch report to the version server: the query it sends on the first and on
// later launches, and which answers may change the ad provider and frequency. The
// server is a loopback one started by the test; the answers come from the real client.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "MenuTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "support/TestHttpServer.h"

using namespace sp;
using namespace sp::test;

namespace {

// Checks Menu46's report to the version server at two levels. Two table tests call its static
// answer parser and address builder directly, with no runtime or network. The fixture tests then
// send real HTTP requests to a loopback server, where a test picks the reply by number, starts the
// report, ticks frames until the request is done, and reads the result from Config, PlayerPrefs
// and the log. That state is shared, so a test needing other starting values sets them before the
// menu or the report starts.
constexpr size_t kTenMiB = size_t(10) << 20;

TEST(VersionAnswer, OnlyAnIntegerThenAFrequencyOfOneToFourIsTrusted) {
    struct Case {
        const char* body;
        bool valid;
        int provider;
        std::optional<int> hz;
    };
    // A bad second line rejects the whole answer, provider included: "2\n5" does not give provider
    // 2. A missing or blank second line is different, as "7\r\n\r\n" is valid with no frequency.
    // 99999999999 is too large for a 32-bit int.
    const Case cases[] = {
        {"2\n3", true, 2, 3},
        {"2\r\n3\r\n", true, 2, 3},
        {" 4 \n 1 \nanything after\nis ignored", true, 4, 1},
        {"7", true, 7, std::nullopt},
        {"7\n", true, 7, std::nullopt},
        {"7\r\n\r\n", true, 7, std::nullopt},
        {"-1\n2", true, -1, 2},
        {"2\n5", false, 0, std::nullopt},
        {"2\n0", false, 0, std::nullopt},
        {"2\n-3", false, 0, std::nullopt},
        {"2\nfour", false, 0, std::nullopt},
        {"2\n3x", false, 0, std::nullopt},
        {"x\n3", false, 0, std::nullopt},
        {"\n3", false, 0, std::nullopt},
        {"2.5\n3", false, 0, std::nullopt},
        {"99999999999\n3", false, 0, std::nullopt},
        {"<html>\n", false, 0, std::nullopt},
        {"", false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.body)));
        std::string why;
        auto a = Menu46::ParseVersionAnswer(c.body, &why);
        // Must stop the test on a mismatch, since the lines below dereference the optional.
        ASSERT_EQ(a.has_value(), c.valid) << why;
        if (!c.valid) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(a->provider, c.provider);
        // Compares optionals, so a missing frequency has to come back as nullopt and not as some
        // default number.
        EXPECT_EQ(a->pubHz, c.hz);
    }
}

TEST(VersionAnswer, ReportAddressIsBuiltFromAnHttpBaseOnly) {
    struct Case {
        const char* server;
        bool first;
        const char* url;
    };
    // Outer blanks and trailing slashes go, while the scheme matches in either case and keeps its
    // spelling. A base with a query or fragment is refused because the path appended to it would
    // land inside that part. Every refusal is an empty string.
    const Case cases[] = {
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080/heli/version.php?do=new&type=sirenslide"},
        {"https://stats.example.org/", false, "https://stats.example.org/heli/version.php?do=visit&type=sirenslide"},
        {"  HTTP://host//  ", false, "HTTP://host/heli/version.php?do=visit&type=sirenslide"},
        {"ftp://host", true, ""},
        {"file:///etc/passwd", true, ""},
        {"javascript:alert(1)", true, ""},
        {"host.example.org", true, ""},
        {"http://", true, ""},
        {"http://host/?x=1", true, ""},
        {"http://host/#frag", true, ""},
        {"http://ho st", true, ""},
        {"http://host\r\nX: y", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(Menu46::VersionUrl(c.server, c.first), c.url);
    }
}

// One menu controller on its own, reporting to the loopback server.
struct VersionReport : MenuFixture {
    TestHttpServer server;
    // Atomic, so the test may change it while the handler reads it on another thread.
    std::atomic<int> answer{0};

    void SetUp() override {
        MenuFixture::SetUp();
        using R = TestHttpServer::Reply;
        using Q = TestHttpServer::Request;
        // The handler captures this and looks up the answer on each request, so a test can switch
        // replies without restarting the server.
        server.On("/heli/version.php", [this](const Q&, R& w) {
            switch (answer.load()) {
                case 0: w.Send(200, "2\n3"); break;
                case 1: w.Send(200, "2\r\n3\r\n"); break;
                case 2: w.Send(200, "2\n5"); break;
                case 3: w.Send(200, "x\n3"); break;
                case 4: w.Send(404, "2\n3"); break;
                case 5:
                    // Three seconds outlasts the one-second timeout that the tests set on the
                    // controller.
                    if (w.Sleep(3)) w.Send(200, "2\n3");
                    break;
                case 6: {
                    if (!w.Head(200, {"Content-Length: " + std::to_string(kTenMiB), "Connection: close"})) return;
                    // One chunk is 4 + 65532 = 65536 bytes, so 160 of them make up the announced
                    // 10 MiB. The body opens with a valid "2\n3", which means a refusal cannot
                    // come from its first two lines. A failed write ends the loop early.
                    std::string chunk = "2\n3\n" + std::string(64 * 1024 - 4, '7');
                    for (size_t sent = 0; sent < kTenMiB && w.Write(chunk);) sent += chunk.size();
                    break;
                }
                case 7: w.Send(200, "9"); break;
                case 8: w.Send(200, ""); break;
                case 9: w.Send(200, "0\n4"); break;
                case 10: w.Send(500, "2\n3"); break;
            }
        });
        ASSERT_TRUE(server.Start());
        Launch();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        server.Stop();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server.port()); }
};

TEST_F(VersionReport, ProviderAndFrequencyChangeOnlyOnValidAnswers) {
    struct Case {
        int answer;
        const char* what;
        int providerBefore;
        int provider;  // afterwards
        int hz;
        bool stored;  // "pubprovider" written
    };
    // In the rows that expect no change, 2 is the frequency a fresh launch starts with. Row 7
    // takes the provider and keeps that 2; row 9 shows that provider 0 is a real value which
    // replaces 3 and is stored.
    const Case cases[] = {
        {0, "2 then 3", 0, 2, 3, true},        {1, "CRLF lines", 0, 2, 3, true},
        {2, "frequency 5", 0, 0, 2, false},    {3, "provider not a number", 0, 0, 2, false},
        {4, "HTTP 404", 0, 0, 2, false},       {5, "slower than the timeout", 0, 0, 2, false},
        {6, "a 10 MB answer", 0, 0, 2, false}, {7, "provider only", 0, 9, 2, true},
        {8, "empty body", 0, 0, 2, false},     {9, "provider back to 0", 3, 0, 4, true},
        {10, "HTTP 500", 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With persistent false, each case starts without the keys of the one before: case 1
        // stores "pubprovider", and case 2 expects it to be absent.
        Launch();
        Config::StatOnce = true;  // the controller's own start must not report as well
        answer = c.answer;
        Config::PubProvider = c.providerBefore;
        if (c.providerBefore) PlayerPrefs::SetInt("pubprovider", c.providerBefore);
        PlayerPrefs::SetInt("firstlaunch", 1);
        Menu46* menu = GameObject::Create("Menu")->AddComponent<Menu46>();
        menu->versionServer = base();
        menu->statTimeoutSeconds = 1;
        LogCapture log;
        menu->SendStat();
        HttpRequestPtr req = menu->statRequest();
        ASSERT_TRUE(req);
        ASSERT_TRUE(RunUntilReal([&] { return req->isDone(); }));
        // The request being done is not enough; the controller needs a frame to act on the result.
        Frames(2);
        EXPECT_EQ(Config::PubProvider, c.provider);
        EXPECT_EQ(Config::PubHz, c.hz);
        // The key also exists when the case itself stored a starting provider above.
        EXPECT_EQ(PlayerPrefs::HasKey("pubprovider"), c.stored || c.providerBefore != 0);
        if (c.stored) {
            // The default of -5 matches no row, so a missing key cannot pass for a stored 0.
            EXPECT_EQ(PlayerPrefs::GetInt("pubprovider", -5), c.provider);
        }
        // A bad answer is said so in the log; a failed request says why.
        if (req->succeeded() && !c.stored && c.answer != 8) {
            EXPECT_TRUE(log.contains("answer ignored")) << log.all();
        }
        if (!req->succeeded()) {
            EXPECT_TRUE(log.contains("Version report failed")) << log.all();
        }
    }
}

TEST_F(VersionReport, DebugLinesNameTheLaunchAndTheError) {
    Config::DEBUG = true;
    Config::StatOnce = true;
    answer = 0;
    Menu46* menu = GameObject::Create("Menu")->AddComponent<Menu46>();
    menu->versionServer = base();
    menu->statTimeoutSeconds = 1;
    {
        LogCapture log;
        // Nothing has set "firstlaunch" in this test, so this report counts as the first.
        menu->SendStat();  // first launch
        HttpRequestPtr req = menu->statRequest();
        ASSERT_TRUE(RunUntilReal([&] { return req->isDone(); }));
        Frames(2);
        EXPECT_TRUE(log.contains("Stat Ok : FirstLaunch"));
    }
    {
        answer = 4;
        LogCapture log;
        menu->SendStat();
        // Fetched again after the second SendStat, because the earlier request is already done and
        // would end the wait at once.
        HttpRequestPtr req = menu->statRequest();
        ASSERT_TRUE(RunUntilReal([&] { return req->isDone(); }));
        Frames(2);
        EXPECT_TRUE(log.contains("Stat Error : HTTP 404")) << log.all();
    }
}

// Two launches of the game on one data folder: "new" once, "visit" afterwards, and
// one report per process however often the menu opens.
TEST_F(VersionReport, FirstLaunchSaysNewAndLaterLaunchesSayVisit) {
    // Has to precede Launch, which builds the runtime options from it; the fixture's own launch
    // ran without persistence.
    persistent = true;
    settings.versionServer = base();
    Launch();
    OpenMenu();
    // The hit alone only shows that the request arrived. PubHz reaching 3 shows that the reply
    // "2\n3" was applied too.
    ASSERT_TRUE(RunUntilReal([&] { return server.hits("/heli/version.php") == 1 && Config::PubHz == 3; }));
    EXPECT_EQ(PlayerPrefs::GetInt("firstlaunch", 0), 1);
    // The menu opened again in the same process does not report again.
    OpenMenu();
    // These frames, on top of the 30 in OpenMenu, give a second report time to show up.
    Frames(60);
    EXPECT_EQ(server.hits("/heli/version.php"), 1);

    // Next process: the address now comes from the preference, the query says visit.
    settings.versionServer.clear();
    PlayerPrefs::SetString("versionserver", base());
    // Written out before the relaunch, which reads the preferences back from the data folder.
    PlayerPrefs::Save();
    Launch();
    EXPECT_EQ(PlayerPrefs::GetInt("firstlaunch", 0), 1);  // kept on disk
    OpenMenu();
    // The server belongs to the fixture and outlives the relaunch, so its count runs on from 1 to
    // 2.
    ASSERT_TRUE(RunUntilReal([&] { return server.hits("/heli/version.php") == 2; }));
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].path, "/heli/version.php");
    EXPECT_EQ(reqs[0].query, "do=new&type=sirenslide");
    EXPECT_EQ(reqs[1].query, "do=visit&type=sirenslide");
}

TEST_F(VersionReport, NoServerMeansNoRequestAndNoFirstLaunchMark) {
    for (const char* server : {"", "ftp://127.0.0.1/", "not an address"}) {
        SCOPED_TRACE(server);
        Launch();
        PlayerPrefs::SetString("versionserver", server);
        Menu46* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // The one attempt per process is used up even though nothing was sent.
        EXPECT_TRUE(Config::StatOnce);
        EXPECT_FALSE(menu->statRequest());
        // Leaving the mark unset keeps "new" available for the first launch that has a usable
        // address.
        EXPECT_EQ(PlayerPrefs::GetInt("firstlaunch", 0), 0);
    }
    Frames(20);
    // Counts over all three launches, after some extra frames for a late request.
    EXPECT_EQ(server.hits("/heli/version.php"), 0);
}

}  // namespace
