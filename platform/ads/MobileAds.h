#pragma once
// The primary ad network kit as the game sees it: initialisation with its mediation
// adapters, the main-thread executor, and four ad objects (interstitial, banner view,
// rewarded, rewarded interstitial). All of it stands on HouseAdKit: no network is called,
// the units serve the game's house ads. Events are plain callbacks set by the owner;
// they run from the kit (at the end of a frame), so a game that wants the main thread's
// order hands their work to MobileAdsEventExecutor, as it would with a real kit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sp {

struct AdRequest {};  // the default request; nothing to set in the house kit

struct AdError {
    std::string message;
    std::string GetMessage() const { return message; }
};

struct AdapterStatus {
    std::string className;
    bool ready = false;
};

class MobileAds {
public:
    MobileAds() = delete;
    // The adapters answer in the next frame: the house adapter "HouseAds.MobileAdsAdapter", ready.
    static void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete);
};

class MobileAdsEventExecutor {
public:
    MobileAdsEventExecutor() = delete;
    // Runs `fn` at the start of the next frame, on the main thread.
    static void ExecuteInUpdate(std::function<void()> fn);
};

// ---------------------------------------------------------------- interstitial

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& unitId() const;
    void LoadAd(const AdRequest& request = {});
    bool IsLoaded() const;
    void Show();
    void Destroy();

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    struct State;

private:
    std::shared_ptr<State> s_;
};

// ---------------------------------------------------------------- banner view

enum class AdSize { AnchoredAdaptiveFullWidth, MediumRectangle };
enum class AdPosition { Top = 0, BottomLeft = 1, BottomRight = 2 };

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& unitId() const;
    void LoadAd(const AdRequest& request = {});
    bool isLoaded() const;
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnLeavingApplication;

    struct State;

private:
    std::shared_ptr<State> s_;
};

// ---------------------------------------------------------------- rewarded

class RewardedAd {
public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& unitId() const;
    void LoadAd(const AdRequest& request = {});
    bool IsLoaded() const;
    void Show();
    void Destroy();

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    struct State;

private:
    std::shared_ptr<State> s_;
};

// ---------------------------------------------------------------- rewarded interstitial

class RewardedInterstitialAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
    // Answers once, at the end of a later frame: the ad, or null and the error.
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

    explicit RewardedInterstitialAd(std::string unitId);
    ~RewardedInterstitialAd();
    RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
    RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;

    const std::string& unitId() const;
    // Shows the ad; `onEarnedReward` runs when the viewer has watched long enough.
    void Show(std::function<void()> onEarnedReward);
    void Destroy();

    std::function<void(const AdError&)> OnAdFailedToPresentFullScreenContent;
    std::function<void()> OnAdDidPresentFullScreenContent;
    std::function<void()> OnAdDidDismissFullScreenContent;
    std::function<void()> OnPaidEvent;

    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace sp
