#pragma once
// What every screen asks of the ad manager: the virtual operations per ad kind, the
// statuses of each kind, the 30 s rate limit of interstitials behind the loading overlay
// (ShowInt), and the alternation of the two rewarded kinds.
#include <functional>
#include <limits>

#include "ads/AdsLoadingStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class LoadingAds;

using RewardUserDelegate = std::function<void()>;
using AfterLoadingDelegate = std::function<void()>;

class Handler : public Component {
public:
    static constexpr float kInterstitialSpacingSeconds = 30;
    static constexpr int kBannerBottomLeft = 1;
    static constexpr int kBannerBottomRight = 2;

    inline static AdsLoadingStatus rAdStatus = AdsLoadingStatus::NotLoaded;
    inline static AdsLoadingStatus riAdStatus = AdsLoadingStatus::NotLoaded;
    inline static AdsLoadingStatus iAdStatus = AdsLoadingStatus::NotLoaded;
    inline static AdsLoadingStatus smallBannerStatus = AdsLoadingStatus::NotLoaded;
    inline static AdsLoadingStatus mediumBannerStatus = AdsLoadingStatus::NotLoaded;
    inline static AfterLoadingDelegate AfterLoading;

    Ref<LoadingAds> Loading;  // the overlay shown before an interstitial
    int a = 0;                // 0: a rewarded video next, 1: a rewarded interstitial
    float AdsDelay = 0;       // kept for the scene data; nothing reads it
    // Unscaled game time of the last accepted ShowInt; far in the past at first.
    double _lastShowTime = -std::numeric_limits<double>::infinity();

    virtual bool IsInterstitialAdReady() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual bool IsSmallBannerReady() = 0;
    virtual void LoadSmallBanner() = 0;
    virtual void ShowSmallBanner() = 0;
    virtual void HideSmallBannerEvent() = 0;
    virtual bool IsMediumBannerReady() = 0;
    virtual void LoadMediumBanner() = 0;
    virtual void ShowMediumBanner(int position) = 0;
    virtual void HideMediumBanner() = 0;
    virtual void HideMediumBannerEvent() = 0;
    virtual bool IsRewardedAdReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo(RewardUserDelegate reward) = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual void ShowRewardedInterstitialAd(RewardUserDelegate reward) = 0;
    virtual bool IsRewardedInterstitialAdReady() = 0;

    void ShowBanner() { ShowSmallBanner(); }
    void ShowMBanner() { ShowMediumBanner(kBannerBottomRight); }

    // The interstitial behind the loading overlay, at most once per 30 s; otherwise (and
    // when the player turned ads between screens off) `next` runs at once.
    void ShowInt(AfterLoadingDelegate next, bool isTimeScaled);
    void ShowRewardedAdsBoth(RewardUserDelegate reward);
    void ShowRewardVideo();

    // The statuses back to NotLoaded and no continuation (a new runtime, tests).
    static void ResetHandlerStatics();
};

}  // namespace sp
