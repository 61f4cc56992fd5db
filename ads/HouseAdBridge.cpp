/*
 * Translates the older controller's method names into calls on the ad manager, which is looked up
 * afresh each time so that no pointer is kept between calls. Without a manager the call goes to
 * the base bridge.
 */
#include "ads/HouseAdBridge.h"

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobController.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace sp {

HouseAdBridge::HouseAdBridge() : NativeAdBridge(AdmobController::kBridgeClass) {}

// Null both without a runtime and without a manager in it, so callers test one result.
Handler* HouseAdBridge::Manager() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FindObjectOfType<AdmobAdsManager>(true) : nullptr;
}

bool HouseAdBridge::available() const { return Manager() != nullptr; }

void HouseAdBridge::Call(const std::string& method, const std::vector<std::string>& args) {
    Handler* m = Manager();
    if (!m) {
        NativeAdBridge::Call(method, args);
        return;
    }
    // A name not listed here falls through without effect or message, so a new controller method
    // needs its own branch.
    if (method == "loadInterstitial") m->LoadInterstitialAd();
    else if (method == "showInterstitial") m->ShowInterstitialAd();
    else if (method == "showAd") m->ShowSmallBanner();
    else if (method == "hideAd" || method == "killAd") m->HideSmallBannerEvent();
    else if (method == "reloadAd") m->LoadSmallBanner();
    // initBanner, initInterstitial, pauseAd, resumeAd: the house networks need none of them.
}

bool HouseAdBridge::CallBool(const std::string& method) {
    Handler* m = Manager();
    if (!m) return NativeAdBridge::CallBool(method);
    if (method == "isInterstitialLoaded") return m->IsInterstitialAdReady();
    return false;  // "isAdMini": no small banner of the plug-in's own is ever up
}

}  // namespace sp
