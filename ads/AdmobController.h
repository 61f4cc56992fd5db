#pragma once
// The older ad call sites' controller (on the scene object "Admob"): banner and
// interstitial through the native ad bridge, each operation calling the bridge method
// of the same role by name. Without a plug-in behind the bridge every call does
// nothing; the questions are answered by the bridge (the stand-in says no ad is
// loaded and no small banner is up, so no screen waits for an ad that cannot come).
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace sp {

class NativeAdBridge;

class AdmobController : public Component {
public:
    // Configuration: application name id, ad unit ids and the test device id.
    std::string NameID;
    std::string BannerID;
    std::string InterstitialID;
    std::string TestDevice;
    // The bridge object; made when the controller is created unless one was given.
    std::shared_ptr<NativeAdBridge> jo;

    // The plug-in class the bridge stands for.
    static constexpr const char* kBridgeClass = "com.tesselo.admobtesselo.admobtesselo";

    void Awake() override;

    void reloadAd();
    void killAd();
    void showAd();
    // Hides the banner, then asks for a fresh one.
    void hideAd();
    void pauseAd();
    void resumeAd();
    bool isInterstitielLoaded();
    bool isAdMini();
    // Marks the pause as caused by the interstitial; a new one is asked for 1 s later.
    void showInterstitial();
    void loadInterstitial();
    void ReloadIntAdmob();

private:
    void call(const std::string& method, const std::string& logText);
};

}  // namespace sp
