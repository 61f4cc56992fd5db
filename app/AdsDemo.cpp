// `--headless --demo ads [--seed S]`: a scripted session of the game's ads on the house
// stand-in networks, in the open world. The units are scripted so that each fall-back is
// seen once: the high interstitial unit has no inventory and the medium one fills; then
// every primary interstitial unit is empty and the second network serves; then the
// rewarded video falls through all three primary tiers to the second network and pays a
// full tank to a nearly empty car (the rewarded refuel of the driving screen). One line
// per ad: kind, network, tier, the units tried, and the reward when one is granted.
#include <cstdio>
#include <string>
#include <vector>

#include "ads/AdInterstitial.h"
#include "ads/AdmobAdsManager.h"
#include "app/AppRegistry.h"
#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "platform/ads/HouseAdKit.h"
#include "vehicle/ToolBoard.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 45.0f;

void run(Runtime& rt, float seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) rt.Tick(kFrame);
}

// The load answers since `from`, as "unit: answer" parts.
std::string tried(const HouseAdKit& kit, size_t from) {
    std::string out;
    for (size_t i = from; i < kit.history.size(); ++i) {
        const std::string& h = kit.history[i];
        if (h.rfind("load ", 0) != 0) continue;
        out += (out.empty() ? "" : ", ") + h.substr(5);
    }
    return out.empty() ? "none" : out;
}

int runAdsDemo(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.persistent = !o.dataDir.empty();
    ro.seed = o.seed != 0 ? o.seed : 1;
    ro.headless = true;
    Runtime rt(ro);
    GameBoot::ResetStaticState();
    GameBoot::Install(rt);
    Debug::SetConsoleLevel(LogLevel::Warning);  // the demo's own lines only
    HouseAdKit& kit = HouseAdKit::Get();
    kit.Script("int-high", AdFill::NoInventory);
    kit.Script("rv-high", AdFill::NoInventory);
    kit.Script("rv-medium", AdFill::Slow);
    kit.Script("rv-low", AdFill::NoInventory);
    GameScenes::Register(GameSceneSettings{});
    rt.LoadSceneNow(GameplayScene::SceneName);
    run(rt, 12);  // the car spawns, the ad manager starts and its eager loads settle

    AdmobAdsManager* ads = rt.FindObjectOfType<AdmobAdsManager>(true);
    if (!ads || !AdmobAdsManager::isAdmobInitialized) {
        std::fprintf(stderr, "ads demo: the ad manager did not start\n");
        return 1;
    }
    int n = 0;
    std::string pendingTried;
    // One line per shown ad, written once the ad is over (with its reward, if any).
    auto report = [&](const std::string& reward) {
        for (size_t i = size_t(n); i < ads->shows.size(); ++i) {
            const AdShowRecord& r = ads->shows[i];
            std::printf("ad %d: %s, network %s, tier %s, tried %s%s\n", ++n, r.kind.c_str(), r.network.c_str(),
                        r.tier.c_str(), pendingTried.c_str(), r.rewarded ? (", reward " + reward).c_str() : "");
        }
    };

    // 1. An interstitial between two screens: high has no inventory, medium fills.
    size_t mark = kit.history.size();
    ads->LoadInterstitialAd();
    run(rt, 3);
    pendingTried = tried(kit, mark);
    ads->ShowInterstitialAd();
    run(rt, kit.rewardSeconds + 2);
    report("");

    // 2. The next one: every primary unit empty now, the second network as the last resort.
    kit.Script("int-medium", AdFill::NoInventory);
    kit.Script("int-low", AdFill::Fail);
    mark = kit.history.size();
    ads->LoadInterstitialAd();
    run(rt, 3);
    pendingTried = tried(kit, mark);
    ads->ShowInterstitialAd();
    run(rt, kit.rewardSeconds + 2);
    report("");

    // 3. The rewarded refuel: a nearly empty tank, a rewarded video from the second network.
    ToolBoard* board = rt.FindObjectOfType<ToolBoard>(true);
    AdInterstitial* refuel = rt.FindObjectOfType<AdInterstitial>(true);
    if (!board || !refuel) {
        std::fprintf(stderr, "ads demo: no dashboard or refuel offer in the open world\n");
        return 1;
    }
    board->FillFuelCL = 0.04f;
    const float before = board->FillFuelCL;
    {  // only the rewarded units' answers
        std::string rv;
        for (const std::string& h : kit.history)
            if (h.rfind("load rv-", 0) == 0 || h.rfind("load Rewarded_", 0) == 0)
                rv += (rv.empty() ? "" : ", ") + h.substr(5);
        pendingTried = rv;
    }
    bool refuelled = false;
    refuel->onRefuelled = [&] { refuelled = true; };
    refuel->ShowRewardedAdForFuel();
    run(rt, kit.rewardSeconds + 3);
    char fuel[96];
    std::snprintf(fuel, sizeof fuel, "full tank (fuel %.2f -> %.2f)", double(before), double(board->FillFuelCL));
    report(fuel);
    std::printf("ads shown %d, rewards %d\n", n, refuelled ? 1 : 0);
    std::fflush(stdout);
    return n == 3 && refuelled ? 0 : 1;
}

RegisterDemo reg("ads", "a scripted session of house ads: tier fall-back, the second network, a rewarded refuel",
                 runAdsDemo);

}  // namespace
}  // namespace sp
