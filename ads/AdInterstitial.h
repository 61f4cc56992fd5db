#pragma once
// The ad calls of a scene's buttons: the rewarded refuel (watch a house ad, get a full
// tank), the interstitial behind the loading overlay (AdCall) and every second call of
// AdCounter. The rewarded refuel first checks the internet (WaitExtension::CheckInternet,
// with its timeout); a failed check shows `noInternetPopUp`. With no check page
// configured the check is skipped: the house networks need no connection.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AdmobAdsManager;
class GameObject;

class AdInterstitial : public Component {
public:
    Ref<AdmobAdsManager> _admobAdsManager;
    int counter = 0;
    bool isAdLoad = false;  // kept for the scene data; nothing reads it
    Ref<GameObject> noInternetPopUp;
    // Runs once the reward has refilled the tank (the HUD's "tank full" message).
    std::function<void()> onRefuelled;

    void Start() override;
    void ShowRewardedAdForFuel();
    void AdCall();
    void AdCounter();
    void LoadAdCall() {}

    AdmobAdsManager* manager();
    // The reward: the player car's tank filled through its car controller.
    static bool RefillPlayerFuel();

private:
    void offer();
};

}  // namespace sp
