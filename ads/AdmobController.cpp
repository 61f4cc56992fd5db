/*
 * Passes the banner and interstitial requests of older call sites to a bridge object by method
 * name, with a debug log line for each. Awake hands over the ids; after that the plain operations
 * share one helper, while the two questions go through CallBool and answer false when there is no
 * bridge.
 */
#include "ads/AdmobController.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "platform/ads/NativeAdBridge.h"

namespace sp {

namespace {
const char* admobBoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// A bridge assigned to jo before this runs is kept; otherwise the base NativeAdBridge is made.
void AdmobController::Awake() {
    if (!jo) jo = std::make_shared<NativeAdBridge>(kBridgeClass);
    jo->Call("initBanner", {NameID, TestDevice, BannerID});
    jo->Call("initInterstitial", {InterstitialID});
    if (Config::DEBUG) Debug::Log("initAdmob : " + NameID);
}

void AdmobController::call(const std::string& method, const std::string& logText) {
    if (jo) jo->Call(method);
    if (Config::DEBUG) Debug::Log(logText);
}

void AdmobController::reloadAd() { call("reloadAd", "reloadAdmob"); }
void AdmobController::killAd() { call("killAd", "killAd"); }
void AdmobController::showAd() { call("showAd", "showAdmob"); }

// Through HouseAdBridge this becomes HideSmallBannerEvent followed by LoadSmallBanner.
void AdmobController::hideAd() {
    call("hideAd", "hideAdmob");
    reloadAd();
}

void AdmobController::pauseAd() { call("pauseAd", "pauseAdmob"); }
void AdmobController::resumeAd() { call("resumeAd", "resumeAdmob"); }

bool AdmobController::isInterstitielLoaded() {
    bool loaded = jo && jo->CallBool("isInterstitialLoaded");
    if (Config::DEBUG) Debug::Log(std::string("isInterstitielLoaded - ") + admobBoolText(loaded));
    return loaded;
}

bool AdmobController::isAdMini() {
    bool mini = jo && jo->CallBool("isAdMini");
    if (Config::DEBUG) Debug::Log(std::string("isAdMini - ") + admobBoolText(mini));
    return mini;
}

// The flag is set before the call, so it already holds if the ad opens during it.
void AdmobController::showInterstitial() {
    Config::PauseBecauseInterstitial = true;
    call("showInterstitial", "showInterstitial");
    Invoke("ReloadIntAdmob", 1.0f, &AdmobController::ReloadIntAdmob);
}

void AdmobController::loadInterstitial() { call("loadInterstitial", "loadInterstitial"); }

void AdmobController::ReloadIntAdmob() { loadInterstitial(); }

}  // namespace sp
