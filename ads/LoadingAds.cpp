/*
 * Runs a timed ad sequence on each enable, and disabling it midway stops the coroutine with the
 * continuation still stored.
 */
#include "ads/LoadingAds.h"

#include "ads/Handler.h"
#include "engine/core/GameObject.h"

namespace sp {

void LoadingAds::OnEnable() { running_ = StartCoroutine(run()); }

void LoadingAds::OnDisable() {
    if (running_) StopCoroutine(running_);
    running_ = nullptr;
}

Coroutine LoadingAds::run() {
    if (Handler* h = handler.get()) {
        h->LoadInterstitialAd();
        h->ShowMediumBanner(Handler::kBannerBottomLeft);
    }
    co_await WaitForSecondsRealtime{kWaitSeconds};
    if (Handler* h = handler.get()) {
        h->HideMediumBanner();
        h->ShowInterstitialAd();
    }
    co_await WaitForSecondsRealtime{kAfterShowSeconds};
    if (!IsTimeScaled) co_await WaitForSecondsRealtime{kAfterShowSeconds};
    // Emptied before the call, so a continuation that stores a new one doesn't lose it.
    AfterLoadingDelegate next = std::move(Handler::AfterLoading);
    Handler::AfterLoading = nullptr;
    // Cleared before SetActive, so OnDisable finds no handle to stop and `next` still runs.
    running_ = nullptr;
    gameObject()->SetActive(false);
    if (next) next();
}

}  // namespace sp
