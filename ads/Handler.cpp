/*
 * Decides whether a screen change goes through the loading overlay or continues at once, and
 * alternates the two rewarded ad kinds. ShowInt parks the continuation in the static AfterLoading,
 * where it stays when the overlay is started; otherwise it runs on the spot.
 */
#include "ads/Handler.h"

#include "ads/AdsOption.h"
#include "ads/LoadingAds.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace sp {

const char* ToString(AdsLoadingStatus s) {
    switch (s) {
        case AdsLoadingStatus::NotLoaded: return "NotLoaded";
        case AdsLoadingStatus::Loading: return "Loading";
        case AdsLoadingStatus::Loaded: return "Loaded";
        case AdsLoadingStatus::NoInventory: return "NoInventory";
    }
    return "NotLoaded";
}

void Handler::ResetHandlerStatics() {
    rAdStatus = riAdStatus = iAdStatus = smallBannerStatus = mediumBannerStatus = AdsLoadingStatus::NotLoaded;
    AfterLoading = nullptr;
}

void Handler::ShowInt(AfterLoadingDelegate next, bool isTimeScaled) {
    AfterLoading = std::move(next);
    const double now = Time::unscaledTime();
    LoadingAds* overlay = Loading.get();
    // Only an accepted call moves the clock: after one at 100 s, a call at 129 s continues
    // directly and one at 130 s starts the overlay.
    if (AdsOption::BetweenScreens() && overlay && now - _lastShowTime >= kInterstitialSpacingSeconds) {
        _lastShowTime = now;
        overlay->IsTimeScaled = isTimeScaled;
        overlay->gameObject()->SetActive(false);  // a fresh run of its sequence
        overlay->gameObject()->SetActive(true);
        return;
    }
    // Emptied before it runs, so a continuation that calls ShowInt itself does not have its new
    // value wiped.
    AfterLoadingDelegate run = std::move(AfterLoading);
    AfterLoading = nullptr;
    if (run) run();
}

void Handler::ShowRewardedAdsBoth(RewardUserDelegate reward) {
    if (a == 0) {
        ShowRewardedVideo(std::move(reward));
        a = 1;
    } else {
        ShowRewardedInterstitialAd(std::move(reward));
        a = 0;
    }
}

void Handler::ShowRewardVideo() {
    ShowRewardedAdsBoth([] { Debug::Log("RewardGiven"); });
}

}  // namespace sp
