/*
 * Turns a scene's button calls into requests to the AdmobAdsManager, found once and then kept in a
 * Ref. A refuel request passes the optional internet check, then offer(), and the tank is filled
 * only inside the reward callback. Interstitial requests go straight to the manager, or on
 * alternate calls through a counter.
 */
#include "ads/AdInterstitial.h"

#include "ads/AdmobAdsManager.h"
#include "ads/WaitExtension.h"
#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

void AdInterstitial::Start() { manager(); }

AdmobAdsManager* AdInterstitial::manager() {
    if (!_admobAdsManager) _admobAdsManager = Runtime::Current().FindObjectOfType<AdmobAdsManager>(true);
    return _admobAdsManager.get();
}

bool AdInterstitial::RefillPlayerFuel() {
    MyPlayerManager* p = Config::MyPlayer.get();
    CarPhysics* car = p ? p->carPhysics.get() : nullptr;
    CarController* c = car ? car->vehicleController.get() : nullptr;
    if (!c) {
        Debug::Log("Rewarded refuel: no player car to fill");
        return false;
    }
    c->FillFuel();
    return true;
}

void AdInterstitial::ShowRewardedAdForFuel() {
    if (PlayerPrefs::GetString(WaitExtension::kCheckPageKey, "").empty()) {
        offer();
        return;
    }
    // The check may answer after this component is gone, so the callback holds a Ref and tests it
    // first.
    Ref<AdInterstitial> self(this);
    WaitExtension::CheckInternet(this, [self](ReachabilityStatus s) {
        AdInterstitial* me = self.get();
        if (!me) return;
        if (s == ReachabilityStatus::LAN) {
            me->offer();
        } else if (GameObject* popup = me->noInternetPopUp.get()) {
            popup->SetActive(true);
        }
    });
}

void AdInterstitial::offer() {
    AdmobAdsManager* m = manager();
    if (!m || !m->IsRewardedAdReady()) {
        Debug::Log("Rewarded refuel: no rewarded ad ready");
        return;
    }
    Ref<AdInterstitial> self(this);
    m->ShowRewardedVideo([self] {
        if (!RefillPlayerFuel()) return;
        if (AdInterstitial* me = self.get())
            if (me->onRefuelled) me->onRefuelled();
    });
}

void AdInterstitial::AdCall() {
    if (AdmobAdsManager* m = manager()) m->ShowInt([] {}, false);
}

// From counter 0 the first call only sets it to 1; the second requests the ad and returns it to 0.
// Without a manager it stays at 1, so the next call tries again.
void AdInterstitial::AdCounter() {
    if (counter == 1) {
        if (manager()) {
            AdCall();
            counter = 0;
        }
    } else if (counter == 0) {
        counter = 1;
    }
}

}  // namespace sp
