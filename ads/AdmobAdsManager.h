#pragma once
// The game's ad manager (on the persistent object "AdsManager", made at start-up and
// kept across scenes). Per ad kind it keeps three units of the primary network, ordered
// by expected revenue (high, medium, low), and falls back a tier each time a unit has
// nothing to serve; interstitials and rewarded videos fall back to the second network
// last. Tier flags, statuses and reload events are static and survive scene changes.
//
// All primary-kit events hand their work to the kit's main-thread executor, and each
// acts only while its own tier is the current one. Both networks are the house stand-ins
// of platform/ads: nothing leaves the machine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADMobID.h"
#include "ads/Handler.h"
#include "platform/ads/ParvelAds.h"

namespace sp {

class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;

// A static multicast callback whose only subscriber, while armed, is the manager's load
// operation of the same kind.
class AdReloadEvent {
public:
    void Arm(std::function<void()> load) { load_ = std::move(load); }
    void Disarm() { load_ = nullptr; }
    bool armed() const { return bool(load_); }
    void Raise() {
        if (auto fn = load_) fn();
    }

private:
    std::function<void()> load_;
};

// One shown ad, as the demo and the tests read it.
struct AdShowRecord {
    std::string kind;     // "interstitial", "rewarded video", "rewarded interstitial", "small banner", "medium banner"
    std::string network;  // "primary" or "second"
    std::string tier;     // "high", "medium", "low", "second"
    bool rewarded = false;
};

class AdmobAdsManager : public Handler,
                        public IParvelAdsInitializationListener,
                        public IParvelAdsLoadListener,
                        public IParvelAdsShowListener {
public:
    AdmobAdsManager();
    ~AdmobAdsManager() override;

    bool EnableTestModeAds = false;
    ADMobID AndroidAdmob_ID, IosAndroid_ID, TestAdmob_ID;
    ADMobID ADMOB_ID;  // the one in use

    inline static bool isSmallBannerLoaded = false;
    inline static bool isMediumBannerLoaded = false;
    inline static bool isAdmobInitialized = false;

    // ----- interstitial
    std::unique_ptr<InterstitialAd> Interstitial_High_Ecpm, Interstitial_Medium_Ecpm, Intersitial_Low_Ecpm;
    inline static AdReloadEvent Int_Medium_Ecpm, Int_Low_Ecpm, Int_Parvel;
    inline static bool Interstitial_HighEcpm = true, Interstitial_MediumEcpm = false, Interstitial_LowEcpm = false,
                       ParvelAds = false;
    // ----- small banner
    std::unique_ptr<BannerView> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
    inline static AdReloadEvent SmallBannerMediumECPM, SmallBannerLowEcpm;
    inline static bool SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = false, SmallBanner_Low_Ecpm = false;
    // ----- medium banner
    std::unique_ptr<BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;
    inline static AdReloadEvent MediumbannerMediumEcpm, MediumbannerLowEcpm;
    inline static bool MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = false, MediumBanner_Low_Ecpm = false;
    // ----- rewarded video
    std::unique_ptr<RewardedAd> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm, rewardBasedVideoLowEcpm;
    inline static AdReloadEvent RewardVideoMediumECPM, RewardVideoLowECPM, RewardVideo_Parvel;
    inline static bool RewardVideo_High_Ecpm = true, RewardVideo_Medium_Ecpm = false, RewardVideo_Low_Ecpm = false,
                       ParvelRewarded = false;
    // ----- rewarded interstitial
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAdHighECPM, rewardedInterstitialAdMediumECPM,
        rewardedInterstitialAdLowECPM;
    inline static AdReloadEvent RewardInterstitialMediumECPM, RewardInterstitialLowECPM;
    inline static bool RewardInterstitial_High_ECPM = true, RewardInterstitial_Medium_Ecpm = false,
                       RewardInterstitial_Low_Ecpm = false;
    bool rewardedInterstitialHighECPMLoaded = false, rewardedInterstitialMediumECPMLoaded = false,
         rewardedInterstitialLowECPMLoaded = false;

    inline static RewardUserDelegate NotifyReward;

    // Every ad shown by this manager, in order.
    std::vector<AdShowRecord> shows;
    // Called as each ad opens and again when its reward is granted (the demo prints them).
    std::function<void(const AdShowRecord&)> onShow;

    void Awake() override;
    void Start() override;

    void MediationAdapterConsent(const std::string& className);

    bool IsInterstitialAdReady() override;
    void ShowInterstitialAd() override;
    void LoadInterstitialAd() override;
    bool IsSmallBannerReady() override { return isSmallBannerLoaded; }
    void LoadSmallBanner() override;
    void ShowSmallBanner() override;
    void HideSmallBannerEvent() override;
    bool IsMediumBannerReady() override { return isMediumBannerLoaded; }
    void LoadMediumBanner() override;
    void ShowMediumBanner(int position) override;
    void HideMediumBanner() override;
    void HideMediumBannerEvent() override;
    bool IsRewardedAdReady() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo(RewardUserDelegate reward) override;
    void LoadRewardedInterstitial() override;
    void ShowRewardedInterstitialAd(RewardUserDelegate reward) override;
    bool IsRewardedInterstitialAdReady() override;

    // Current tier of a kind: 0 high, 1 medium, 2 low, 3 the second network.
    static int InterstitialTier();
    static int SmallBannerTier();
    static int MediumBannerTier();
    static int RewardedVideoTier();
    static int RewardedInterstitialTier();
    static const char* TierName(int tier);

    // Every static of the manager and its base back to its start value (tests, a new runtime).
    static void ResetStatics();

    // ----- the second network's listener
    void OnInitializationComplete() override;
    void OnInitializationFailed(ParvelAdsInitializationError error, const std::string& message) override;
    void OnParvelAdsAdLoaded(const std::string& placementId) override;
    void OnParvelAdsFailedToLoad(const std::string& placementId, ParvelAdsLoadError error,
                                 const std::string& message) override;
    void OnParvelAdsShowFailure(const std::string& placementId, ParvelAdsShowError error,
                                const std::string& message) override;
    void OnParvelAdsShowStart(const std::string& placementId) override;
    void OnParvelAdsShowClick(const std::string& placementId) override;
    void OnParvelAdsShowComplete(const std::string& placementId, ParvelAdsShowCompletionState state) override;

private:
    void createInterstitials();
    void createRewarded();
    void attachInterstitial(int tier);
    void attachSmallBanner(int tier);
    void attachMediumBanner(int tier);
    void attachRewarded(int tier);
    void attachRewardedInterstitial(int tier);
    void record(const std::string& kind, int tier);
    void markRewarded(const std::string& kind);
    void grantReward(const std::string& kind);
    InterstitialAd* interstitialOf(int tier) const;
    BannerView* smallBannerOf(int tier) const;
    BannerView* mediumBannerOf(int tier) const;
    RewardedAd* rewardedOf(int tier) const;
    std::shared_ptr<RewardedInterstitialAd>& rewardedInterstitialOf(int tier);
    bool& rewardedInterstitialLoadedOf(int tier);
    static bool networkReachable();
    // A kit event's body, run on the main thread while this manager exists.
    void onMain(std::function<void(AdmobAdsManager&)> body);
    // The load operation of a kind, for its reload event; safe after the manager is gone.
    std::function<void()> reloader(void (AdmobAdsManager::*load)());
    bool rewardEarned_ = false;  // the rewarded interstitial on screen was watched long enough
};

}  // namespace sp
