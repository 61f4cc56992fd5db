/*
 * Waits once from Start, then enables the ad manager beside it; without one nothing happens.
 */
#include "ads/AdsCallInvoke.h"

#include "ads/AdmobAdsManager.h"
#include "ads/WaitExtension.h"
#include "engine/core/GameObject.h"

namespace sp {

void AdsCallInvoke::Start() {
    WaitExtension::Wait(this, delayInTime, [this] {
        if (AdmobAdsManager* m = GetComponent<AdmobAdsManager>()) m->SetEnabled(true);
    });
}

}  // namespace sp
