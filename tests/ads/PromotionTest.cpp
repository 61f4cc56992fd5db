// The promotion services fed by a loopback server: the remote promotion list and its
// buttons, the link list, the advert catalogue merged with its cache, and every kind of
// bad download (slot ids, empty lists, version texts, JSON that does not parse,
// pictures that are not 2xx, do not decode or are too large, links of other schemes).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ads/CPPromotionService.h"
#include "ads/CrossPromotionAd.h"
#include "ads/IAS_Manager.h"
#include "ads/LoadCrossPromotion.h"
#include "ads/PromoPicture.h"
#include "ads/ServiceManager.h"
#include "ads/SharingService.h"
#include "ads/cpManager.h"
#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "platform/services/InstalledPackages.h"
#include "platform/services/RemoteConfigService.h"
#include "support/TestHttpServer.h"
#include "support/game/GameTest.h"

using namespace sp;
using sp::test::TestHttpServer;
using Q = TestHttpServer::Request;
using W = TestHttpServer::Reply;

namespace {

// A fixed step per tick: 45 ticks are one second of game time, however long they really take.
constexpr float kPromoFrame = 1.0f / 45.0f;

// Encodes a real PNG in memory, so the tests need no picture files. The size is free because one
// route serves a good icon and another a picture just over the side limit.
std::string png(int w, int h) {
    Texture2D t(w, h, false);
    t.Fill(Color(0.2f, 0.6f, 1.0f, 1));
    return t.EncodeToPNG();
}

// Fixture of the whole file. SetUp only registers the picture routes and leaves the server
// stopped: each test that downloads adds its own routes and then calls server.Start(), and
// server.Url() is used only after that.
struct Promotion : test::GameTest {
    TestHttpServer server;

    // A fixed seed keeps random choices the same from run to run, and the screen takes the size of
    // a plain RuntimeOptions instead of whatever the base fixture chose.
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 4;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        // HTTP client libraries commonly read these variables. With a proxy set on the developer's
        // machine, requests to the loopback server could be sent there instead, so they are
        // cleared before the runtime starts.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        GameTest::SetUp();
        start();
        server.On("/icon.png", [](const Q&, W& w) { w.Send(200, png(32, 32), {"Content-Type: image/png"}); });
        server.On("/missing.png", [](const Q&, W& w) { w.Send(404, "no"); });
        server.On("/notapicture.png", [](const Q&, W& w) { w.Send(200, "<html>surprise</html>"); });
        // Ten bytes over the byte limit. The /wide.png route below tests the other limit: it is a
        // genuine PNG and small in bytes, but one pixel wider than kMaxSide.
        server.On("/huge.png", [](const Q&, W& w) { w.Send(200, std::string(PromoPicture::kMaxBytes + 10, 'x')); });
        server.On("/wide.png", [](const Q&, W& w) { w.Send(200, png(PromoPicture::kMaxSide + 1, 4)); });
    }
    void TearDown() override {
        // The runtime goes first, so no component is still ticking or waiting for an answer when
        // the server it talks to stops.
        rt.reset();
        server.Stop();
        GameTest::TearDown();
    }
    // Ticks the game until done() holds, and returns false once the limit has passed. The limit is
    // measured in real time because the answers come over a real socket, while the game still
    // advances by the fixed frame. The condition is tested before the first tick, so one that
    // already holds costs no frame. The short sleep gives the server time to answer and keeps the
    // loop from spinning.
    template <class F>
    bool until(F done, double seconds = 8) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            rt->Tick(kPromoFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Ticks without sleeping, for effects that are counted in frames. Use until() for anything
    // that waits for the network.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->Tick(kPromoFrame);
    }
    // The services object as the game builds it.
    CPPromotionService* services() {
        // All three components share one object, so a test can reach the SharingService through
        // the returned service's GetComponent.
        GameObject* go = GameObject::Create("Services");
        go->AddComponent<SharingService>();
        auto* p = go->AddComponent<CPPromotionService>();
        go->AddComponent<ServiceManager>();
        return p;
    }
};

std::string promoJson(const std::string& iconUrl, const std::string& gameUrl = "https://example.org/game") {
    // Both addresses are pasted in without escaping, so they must not contain quotes or
    // backslashes. The delay of 12 differs from the 30 seen when nothing was fetched, which lets a
    // test tell a parsed answer from the defaults.
    return R"({"crossPromotion":{"adsDelay":12,"cPromotion":[{"id":"1","gameName":"Road Fable","gameUrl":")" + gameUrl +
           R"(","gameIconUrl":")" + iconUrl + R"("}]}})";
}

TEST_F(Promotion, WithNoAddressNothingIsFetchedAndTheButtonsStayHidden) {
    ASSERT_TRUE(server.Start());
    CPPromotionService* p = services();
    auto* button = RectTransform::CreateWith<Button>("Promo", static_cast<Component*>(nullptr));
    auto* img = RectTransform::CreateWith<RawImage>("Icon", button);
    // The button stays off until the fetch is over. This way the component has its image, and the
    // service its final answer, before the button is switched on below.
    button->gameObject()->SetActive(false);
    auto* ad = button->gameObject()->AddComponent<CrossPromotionAd>();
    ad->YourRawImage = img;
    LogCapture log;
    ASSERT_TRUE(until([&] { return p->fetched(); }));
    EXPECT_TRUE(log.contains("Default values will be returned"));
    button->gameObject()->SetActive(true);
    frames(3);
    EXPECT_FALSE(p->hasPromotions());
    // 30 is the delay that holds when no remote configuration was read.
    EXPECT_EQ(p->GetAdsDelay(), 30);
    EXPECT_FALSE(img->gameObject()->activeSelf());
    // The server is running and could have answered, so an empty request list shows that nothing
    // was sent to it.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(ServiceManager::Sharing.get(), p->GetComponent<SharingService>());
}

TEST_F(Promotion, RemoteListShowsItsIconAndABadAnswerKeepsThePreviousList) {
    server.On("/config", [this](const Q&, W& w) { w.Send(200, promoJson(server.Url("/icon.png"))); });
    ASSERT_TRUE(server.Start());
    // Set before services() builds the promotion service, because the test makes no further call
    // to start the fetch and only waits for its result.
    PlayerPrefs::SetString(RemoteConfigService::kAddressKey, server.Url("/config"));
    CPPromotionService* p = services();
    ASSERT_TRUE(until([&] { return p->iconsDone(); }));
    ASSERT_TRUE(p->hasPromotions());
    EXPECT_EQ(p->GetAdsDelay(), 12);
    ASSERT_TRUE(p->Promotion(0)->CpTexture);
    // The width of 32 matches the picture served at /icon.png, so the texture really came from
    // that download.
    EXPECT_EQ(p->Promotion(0)->CpTexture->width(), 32);

    auto* button = RectTransform::CreateWith<Button>("Promo", static_cast<Component*>(nullptr));
    auto* img = RectTransform::CreateWith<RawImage>("Icon", button);
    auto* frame = RectTransform::Create("Frame", img);
    // The frame and the button start in the opposite state to the one expected later, so the
    // checks below can only pass if the component changed them.
    frame->gameObject()->SetActive(false);
    button->interactable = false;
    auto* ad = button->gameObject()->AddComponent<CrossPromotionAd>();
    ad->YourRawImage = img;
    // The component was added to an active button before it had its image. Switching the button
    // off and on enables it again, now with YourRawImage set.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(img->gameObject()->activeSelf());
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    EXPECT_TRUE(button->interactable);
    ad->OpenLink();
    ASSERT_FALSE(Application::openedUrls().empty());
    EXPECT_EQ(Application::openedUrls().back(), "https://example.org/game");

    // Several ways for an answer to be useless: JSON that breaks off, a list that is a number, a
    // field of the wrong type and a top level that is no object. They go straight into
    // OnFetchCompleted marked as Remote, without the network, and after each one the first list
    // must still be there.
    for (const char* bad : {R"({"crossPromotion": {"cPromotion": [ )", R"({"crossPromotion": {"cPromotion": 5}})",
                            R"({"crossPromotion": {"cPromotion": [{"gameUrl": 7}]}})", "[]", ""}) {
        SCOPED_TRACE(bad);
        p->OnFetchCompleted({ConfigOrigin::Remote, bad});
        EXPECT_TRUE(p->hasPromotions());
        EXPECT_EQ(p->Promotion(0)->gameName, "Road Fable");
    }
    // A fetch that fails answers from the service's cache: the list in memory stays too.
    PlayerPrefs::SetString(RemoteConfigService::kAddressKey, server.Url("/nothing-here"));
    bool done = false;
    ConfigResponse seen;
    // The callback here is the test's own, so it passes the response on to the service by hand.
    // That allows a check of both the reported origin and what the service does with it. No
    // handler is registered for the address.
    RemoteConfigService::FetchConfigs(p, [&](const ConfigResponse& r) {
        seen = r;
        done = true;
        p->OnFetchCompleted(r);
    });
    ASSERT_TRUE(until([&] { return done; }));
    EXPECT_EQ(seen.requestOrigin, ConfigOrigin::Cached);
    EXPECT_TRUE(p->hasPromotions());
}

TEST_F(Promotion, PicturesMustBeA2xxThatDecodesUnderTheCaps) {
    ASSERT_TRUE(server.Start());
    struct Case {
        const char* path;
        bool ok;
    };
    // One case for each reason to refuse a picture: the status, a 2xx body that is no picture, too
    // many bytes, too long a side. The good icon comes first to show that the route to success
    // works.
    for (Case c : {Case{"/icon.png", true}, Case{"/missing.png", false}, Case{"/notapicture.png", false},
                   Case{"/huge.png", false}, Case{"/wide.png", false}}) {
        SCOPED_TRACE(c.path);
        GameObject* host = GameObject::Create("Host");
        // Fetch wants a component as owner. The sharing service only fills that place here;
        // nothing is shared.
        auto* owner = host->AddComponent<SharingService>();
        bool got = false;
        HttpRequestPtr req =
            PromoPicture::Fetch(owner, server.Url(c.path), [&](std::shared_ptr<Texture2D> t) { got = bool(t); });
        ASSERT_TRUE(until([&] { return req->isDone(); }));
        // One more frame after the request is done, so the callback has had its turn before got is
        // read.
        frames(1);
        EXPECT_EQ(got, c.ok);
    }
}

TEST_F(Promotion, OnlyWebAndStoreLinksAreOpened) {
    ASSERT_TRUE(server.Start());
    CPPromotionService* p = services();
    // Lets the services get through their first frames before the loop puts its own lists in
    // place.
    frames(2);
    // Each pair is a link and whether tapping it may open it. Web addresses and the store scheme
    // pass; a script and a local file do not.
    for (auto [link, opened] : {std::pair{"https://example.org/a", true}, std::pair{"http://example.org/b", true},
                                std::pair{"market://details?id=com.velloway.x", true},
                                std::pair{"javascript:alert(1)", false}, std::pair{"file:///etc/passwd", false}}) {
        SCOPED_TRACE(link);
        RemoteConfig cfg;
        RemoteConfig::Parse(promoJson("", link), cfg);
        // Replaces the service's list directly, so each link is tried without a download. The
        // button made below then opens the link of this list.
        p->remoteConfig = cfg;
        auto* go = GameObject::Create("Btn");
        auto* ad = go->AddComponent<CrossPromotionAd>();
        // The list of opened addresses grows over the loop, so each case compares the size before
        // and after its own tap instead of expecting a fixed number.
        size_t before = Application::openedUrls().size();
        ad->OpenLink();
        EXPECT_EQ(Application::openedUrls().size(), before + (opened ? 1 : 0));
    }
}

TEST_F(Promotion, LinkListReadsItsConfiguredAddressesAndBackendNumbers) {
    // The body ends in a newline, yet the link is expected without it: the text is trimmed before
    // it is stored.
    server.On("/link.txt", [](const Q&, W& w) { w.Send(200, "https://example.org/store\n"); });
    server.On("/status", [](const Q&, W& w) { w.Send(200, "1.2"); });
    server.On("/banner", [](const Q&, W& w) { w.Send(200, "7"); });
    ASSERT_TRUE(server.Start());
    // Commas separate the entries, and a bar separates a link's address from its picture's
    // address. The blank entry between the two commas is dropped, so this text gives two links:
    // the first with a picture, the second without.
    PlayerPrefs::SetString(cpManager::kLinksKey,
                           server.Url("/link.txt") + "|" + server.Url("/icon.png") + ", ," + server.Url("/link.txt"));
    PlayerPrefs::SetString(cpManager::kAdsStatusKey, server.Url("/status"));
    GameObject* go = GameObject::Create("cpManager");
    // Added to an inactive object so that isAdBackendCall is set before the manager starts and
    // decides what to request.
    go->SetActive(false);
    auto* m = go->AddComponent<cpManager>();
    m->isAdBackendCall = true;
    go->SetActive(true);
    ASSERT_TRUE(until([&] { return m->done(); }));
    ASSERT_EQ(m->_links.size(), 2u);
    EXPECT_EQ(m->_links[0].Link, "https://example.org/store");
    EXPECT_TRUE(m->_links[0].CpTexture);
    EXPECT_FALSE(m->_links[1].CpTexture);  // no picture address
    EXPECT_EQ(m->AdsVersionID, 0);         // "1.2" is no whole number: left as it was
    EXPECT_EQ(m->getAdsStatus, "1.2");
    // The list's buttons: the one whose link has a picture shows it and takes taps; the one
    // without a picture stays hidden and idle.
    LoadCrossPromotion* links[2] = {};
    RawImage* icons[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* b = RectTransform::CreateWith<Button>("Link" + std::to_string(i), static_cast<Component*>(nullptr));
        // Starts without taking taps, so an interactable button later is the work of the
        // component.
        b->interactable = false;
        icons[i] = RectTransform::CreateWith<RawImage>("Icon", b);
        links[i] = b->gameObject()->AddComponent<LoadCrossPromotion>();
        links[i]->CpID = i;
        links[i]->YourRawImage = icons[i];
    }
    frames(2);
    EXPECT_TRUE(icons[0]->gameObject()->activeSelf());
    EXPECT_EQ(icons[0]->texture, m->_links[0].CpTexture);
    EXPECT_TRUE(links[0]->GetComponent<Button>()->interactable);
    EXPECT_FALSE(icons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(links[1]->GetComponent<Button>()->interactable);
    // A second manager is removed; the first stays the instance.
    Ref<cpManager> dup = GameObject::Create("cpManager2")->AddComponent<cpManager>();
    // Gives the removal a frame to happen. The Ref then tests false because its component is
    // destroyed, while instance still points to the first manager.
    frames(1);
    EXPECT_EQ(cpManager::instance.get(), m);
    EXPECT_FALSE(bool(dup));
    // Version texts.
    EXPECT_EQ(cpManager::VersionNumber("1.2"), 1);
    // VersionNumber takes the whole number before the dot, so "1.2" gives 1, and a text without a
    // number gives 0. This differs from the backend status above, where the same "1.2" left
    // AdsVersionID unchanged.
    EXPECT_EQ(cpManager::VersionNumber("12"), 12);
    EXPECT_EQ(cpManager::VersionNumber("beta"), 0);
    EXPECT_EQ(cpManager::VersionNumber(""), 0);
}

// ---------------------------------------------------------------- advert catalogue

std::string entry(const std::string& slotid, long long update, bool active, const std::string& pkg,
                  const std::string& img = "https://cdn.example.org/uploads/adverts/pic.png?v=2") {
    // The package name stands between "id=" and "&hl=en", and the default picture address ends in
    // a query. The reader has to cut out both: for slot "12b" the tests expect the bare package
    // name and the file name "12b.png", made of the slot id and the picture's extension.
    return R"({"slotid":")" + slotid + R"(","updatetime":)" + std::to_string(update) + R"(,"active":)" +
           (active ? "true" : "false") + R"(,"adurl":"https://play.example.org/store/apps/details?id=)" + pkg +
           R"(&hl=en","imgurl":")" + img + R"("})";
}

// The manager is returned on an inactive object, so a test can call its methods directly without a
// download starting. A test that wants the download stores its preferences first and then
// activates the object.
IAS_Manager* ias() {
    GameObject* go = GameObject::Create("IAS");
    go->SetActive(false);
    auto* m = go->AddComponent<IAS_Manager>();
    return m;
}

TEST_F(Promotion, CatalogueSlotIdsMustBeDigitsThenOneLetterOrTheSlotIsSkipped) {
    IAS_Manager* m = ias();
    // The app's own package name. Entry "3c" below advertises it and so must be marked as isSelf.
    m->bundleId = "org.skidpatrol.game";
    // Only "12b" and "3c" get through. "ab" has no digits, "1ab" has two letters, "7A" has a
    // capital, 99999999999 does not fit a 32-bit int, and "4a" is a valid id with none of the
    // other fields. A refused entry does not stop those after it from being read.
    const std::string json = R"({"slots":[)" + entry("12b", 5, true, "com.velloway.racer") + "," +
                             entry("ab", 5, true, "com.velloway.a") + "," + entry("1ab", 5, true, "com.velloway.b") +
                             "," + entry("7A", 5, true, "com.velloway.c") + "," +
                             entry("99999999999a", 5, true, "com.velloway.d") + "," + R"({"slotid":"4a"},)" +
                             entry("3c", 6, false, "org.skidpatrol.game") + "]}";
    std::vector<AdJsonFileData> into;
    bool need = false;
    ASSERT_TRUE(m->MergeFile(json, 0, into, {}, need));
    ASSERT_EQ(into.size(), 1u);
    ASSERT_EQ(into[0].slotInts.size(), 2u);  // 12 and 3; the rest skipped
    const AdSlotData& s12 = into[0].slotInts[0];
    EXPECT_EQ(s12.slotInt, 12);
    ASSERT_EQ(s12.advert.size(), 1u);
    EXPECT_EQ(s12.advert[0].slotChar, u'b');
    EXPECT_EQ(s12.advert[0].packageName, "com.velloway.racer");
    EXPECT_EQ(s12.advert[0].fileName, "12b.png");
    EXPECT_EQ(s12.lastSlotId, 0);  // one advert: one rotation position, re-randomised without a crash
    // The cache passed in is empty, so every advert taken over is new and something has to be
    // downloaded.
    EXPECT_TRUE(need);
    const AdSlotData& s3 = into[0].slotInts[1];
    EXPECT_TRUE(s3.advert[0].isSelf);
    EXPECT_TRUE(IAS_Manager::Rotation(s3).empty());  // itself (and inactive): never chosen

    int slot = 0;
    char letter = 0;
    // The whole text must match: digits, then exactly one small letter. Blanks at either end are
    // not trimmed and a sign is not accepted.
    for (const char* bad : {"", "a", "1", "ab", "1ab", "1A", "-1a", " 1a", "1a "})
        EXPECT_FALSE(IAS_Manager::ParseSlotId(bad, slot, letter)) << bad;
    // Text that is no JSON, and JSON without a usable list of slots, make the whole merge fail.
    // This differs from a single bad slot, which is only skipped.
    for (const char* bad : {"not json", "{}", R"({"slots":[]})", R"({"slots":5})", "[1,2]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(m->MergeFile(bad, 0, into, {}, need));
    }
}

TEST_F(Promotion, CatalogueRotationSkipsThisAppAndKeepsTheCachedPosition) {
    IAS_Manager* m = ias();
    m->bundleId = "org.skidpatrol.game";
    const std::string json = R"({"slots":[)" + entry("1a", 5, true, "com.velloway.a") + "," +
                             entry("1b", 5, true, "org.skidpatrol.game") + "," +
                             entry("1c", 5, true, "com.velloway.c") + "]}";
    std::vector<AdJsonFileData> cached;
    bool need = false;
    ASSERT_TRUE(m->MergeFile(json, 0, cached, {}, need));
    // Puts the first result into the state a cache would have after some use: position 2 was shown
    // last and the first picture is already there. The values are set by hand because no advert is
    // shown in this test.
    cached[0].slotInts[0].lastSlotId = 2;
    cached[0].slotInts[0].advert[0].isTextureReady = true;
    std::vector<AdJsonFileData> fresh;
    // Cleared so that the check below speaks of the second merge alone.
    need = false;
    // The same catalogue again, with the same update time of 5, but now with the cache beside it.
    // The position and the ready mark must come from the cache, since the JSON holds neither.
    ASSERT_TRUE(m->MergeFile(json, 0, fresh, cached, need));
    EXPECT_FALSE(need);  // nothing newer than the cache
    EXPECT_EQ(fresh[0].slotInts[0].lastSlotId, 2);
    EXPECT_TRUE(fresh[0].slotInts[0].advert[0].isTextureReady);
    auto order = IAS_Manager::Rotation(fresh[0].slotInts[0]);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->slotChar, u'a');  // after position 2 comes 0 ("a"), then 2 ("c"); "b" is this app
    EXPECT_EQ(order[1]->slotChar, u'c');
}

TEST_F(Promotion, InstalledPackagesKeepTheirLastCharacterAndAnEmptyListIsFine) {
    IAS_Manager* m = ias();
    // Each pair is the stored package list and the names expected from it. Names come out in lower
    // case, and "org.other.x" is left out of the third result.
    for (auto [pref, expect] : {std::pair{"", std::vector<std::string>{}},
                                std::pair{"com.velloway.racer", std::vector<std::string>{"com.velloway.racer"}},
                                std::pair{"com.velloway.A,org.other.x,com.marrowdalegames.Heli",
                                          std::vector<std::string>{"com.velloway.a", "com.marrowdalegames.heli"}}}) {
        SCOPED_TRACE(pref);
        PlayerPrefs::SetString(InstalledPackages::kKey, pref);
        m->UpdateInstalledPackages();
        EXPECT_EQ(m->installedApps, expect);
    }
    // Asks against the last list of the loop. Case does not matter, and the longer name counts as
    // installed because it begins with the listed "com.velloway.a"; "com.velloway.b" matches no
    // entry.
    EXPECT_TRUE(m->IsPackageInstalled("COM.VELLOWAY.A.extra"));
    EXPECT_FALSE(m->IsPackageInstalled("com.velloway.b"));
    EXPECT_EQ(PlayerPrefs::GetInt("IASTotalGamesLogged", 0), 1);
}

TEST_F(Promotion, CatalogueCacheSurvivesAFailedFetchAndASuccessReplacesIt) {
    server.On("/a/ad/1.json",
              [](const Q&, W& w) { w.Send(200, R"({"slots":[)" + entry("2a", 9, true, "com.velloway.new") + "]}"); });
    server.On("/b/ad/1.json", [](const Q&, W& w) { w.Send(500, "There was an error"); });
    server.On("/c/ad/1.json", [](const Q&, W& w) { w.Send(200, "There was an error in the database"); });
    // /b fails by its status, while /c, /d and /e answer 200 with bodies that hold no catalogue,
    // so the status alone cannot decide whether a download was good.
    server.On("/d/ad/1.json", [](const Q&, W& w) { w.Send(200, "{ not json"); });
    server.On("/e/ad/1.json", [](const Q&, W& w) { w.Send(200, "   "); });
    ASSERT_TRUE(server.Start());
    // A cached catalogue of one advert.
    std::vector<AdJsonFileData> old(1);
    old[0].slotInts.push_back(AdSlotData{1, {}, 0});
    AdData a;
    a.packageName = "com.velloway.old";
    a.newUpdateTime = 3;
    old[0].slotInts[0].advert.push_back(a);
    const std::string cache = IAS_Manager::EncodeCache(old);

    // The manager adds "/ad/1.json" to the server address. The last address has no handler at all.
    for (const char* bad : {"/b", "/c", "/d", "/e", "/nobody"}) {
        SCOPED_TRACE(bad);
        // Written afresh for each case, and before the object is activated, so that every pass
        // starts from the same cache.
        PlayerPrefs::SetString(IAS_Manager::kCacheKey, cache);
        PlayerPrefs::SetString(IAS_Manager::kServerKey, server.Url(bad));
        IAS_Manager* m = ias();
        m->gameObject()->SetActive(true);
        frames(1);
        ASSERT_TRUE(until([&] { return !m->downloading(); }));
        // Longer than the 15 frames after which a successful download is saved, so a cache wrongly
        // overwritten would show in the checks that follow.
        frames(20);
        EXPECT_FALSE(m->lastDownloadOk());
        ASSERT_EQ(m->advertData.size(), 1u);
        EXPECT_EQ(m->advertData[0].slotInts[0].advert[0].packageName, "com.velloway.old");
        EXPECT_EQ(PlayerPrefs::GetString(IAS_Manager::kCacheKey, ""), cache);
        Destroy(m->gameObject());
        frames(1);
        // The static pointer outlives the test's objects. It is cleared once the old manager has
        // been destroyed, so the next pass can set up its own.
        IAS_Manager::Instance = nullptr;
    }
    PlayerPrefs::SetString(IAS_Manager::kCacheKey, cache);
    // This address ends in a slash and the failing ones do not; both forms must lead to the same
    // "/ad/1.json".
    PlayerPrefs::SetString(IAS_Manager::kServerKey, server.Url("/a/"));
    IAS_Manager* m = ias();
    m->gameObject()->SetActive(true);
    frames(1);
    ASSERT_TRUE(until([&] { return m->lastDownloadOk(); }));
    EXPECT_EQ(m->advertData[0].slotInts[0].advert[0].packageName, "com.velloway.new");
    frames(20);  // the save 15 frames later
    std::vector<AdJsonFileData> saved;
    ASSERT_TRUE(IAS_Manager::DecodeCache(PlayerPrefs::GetString(IAS_Manager::kCacheKey, ""), saved));
    EXPECT_EQ(saved[0].slotInts[0].advert[0].packageName, "com.velloway.new");
    // The saved advert comes back with -1 as its texture id, so no texture number is carried from
    // one run to the next.
    EXPECT_EQ(saved[0].slotInts[0].advert[0].adTextureId, -1);
    // An unreadable cache is no cache.
    std::vector<AdJsonFileData> none;
    EXPECT_FALSE(IAS_Manager::DecodeCache("%%%", none));
    EXPECT_FALSE(IAS_Manager::DecodeCache("bm90IGpzb24=", none));
}

TEST_F(Promotion, SharingCopiesTheTextToTheClipboard) {
    services();
    frames(1);
    ASSERT_TRUE(ServiceManager::Sharing);
    ServiceManager::Sharing->ShowSharingDialogue("Skid Patrol", "Drift with me", "");
    // The title and the message are joined by a single newline.
    EXPECT_EQ(Application::clipboardText(), "Skid Patrol\nDrift with me");
}

}  // namespace
