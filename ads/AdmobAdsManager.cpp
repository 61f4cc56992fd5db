/*
 * Loads and shows four kinds of ads by stepping down price tiers: 0 high, 1 medium, 2 low and, for
 * interstitials and rewarded videos, 3 for the second network. Each kind has shared flags for its
 * current tier and a shared load status. A load arms the next tier's reload event; a failure above
 * the last tier moves the flags down and raises that event, so loading restarts one tier lower.
 * State changes from the primary network's ad callbacks are posted through onMain. The first loads
 * begin once Start's initialization reports a ready adapter to MediationAdapterConsent.
 */
#include "ads/AdmobAdsManager.h"

#include "ads/AdmobEvents.h"
#include "ads/AdsOption.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform/ads/HouseAdKit.h"
#include "platform/ads/MobileAds.h"

namespace sp {

namespace {
using Kit = ::sp::ParvelAds;  // the second network's kit (the manager has a flag of that name)

// Exactly one flag of a kind set, by tier.
void setTier(int tier, bool& high, bool& medium, bool& low) {
    high = tier == 0;
    medium = tier == 1;
    low = tier == 2;
}
// For kinds that can fall back to the second network. Tier 3 matches none of the three price
// flags, so setTier(3, ...) clears them and sets only `second`; any lower tier clears `second`.
void setTier(int tier, bool& high, bool& medium, bool& low, bool& second) {
    setTier(tier, high, medium, low);
    second = tier == 3;
}
// The inverse of setTier. With no price flag set the answer is 3, which agrees with what
// setTier(3, ...) leaves behind.
int tierOf(bool high, bool medium, bool low) { return high ? 0 : medium ? 1 : low ? 2 : 3; }

// markRewarded finds a show by comparing these strings, so the record call and the grantReward
// call of one ad kind must use the same constant.
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewardedVideo = "rewarded video";
constexpr const char* kRewardedInterstitial = "rewarded interstitial";
}  // namespace

// The prefix reaches the app, unit and game ids but not the two placement ids: "test-" gives
// "test-int-high", while the placement stays "Interstitial_Desktop" in both sets. The listener
// methods below compare against those placement ids.
ADMobID ADMobID::House(const std::string& p) {
    ADMobID id;
    id.ParvelId = p + "second";
    id.Parvel_Interstitial_ID = "Interstitial_Desktop";
    id.Parvel_RewardedVideo = "Rewarded_Desktop";
    id.AdmobAPPID = p + "app";
    id.Intersitial_High_Ecpm = p + "int-high";
    id.Intersitial_Medium_Ecpm = p + "int-medium";
    id.Intersitial_Low_Ecpm = p + "int-low";
    id.Anchored_adaptive_banners_High_Ecpm = p + "banner-high";
    id.Anchored_adaptive_banners_Medium_Ecpm = p + "banner-medium";
    id.Anchored_adaptive_banners_Low_Ecpm = p + "banner-low";
    id.MediumBanner_High_Ecpm = p + "mrec-high";
    id.MediumBanner_Medium_Ecpm = p + "mrec-medium";
    id.MediumBanner_low_Ecpm = p + "mrec-low";
    id.RewardedVideo_High_Ecpm = p + "rv-high";
    id.RewardedVideo_Medium_Ecpm = p + "rv-medium";
    id.RewardedVideo_Low_Ecpm = p + "rv-low";
    id.RewardedInt_High_Ecpm = p + "ri-high";
    id.RewardedInt_Medium_Ecpm = p + "ri-medium";
    id.RewardedInt_Low_Ecpm = p + "ri-low";
    return id;
}

AdmobAdsManager::AdmobAdsManager()
    : AndroidAdmob_ID(ADMobID::House()), IosAndroid_ID(ADMobID::House()), TestAdmob_ID(ADMobID::House("test-")) {}

AdmobAdsManager::~AdmobAdsManager() = default;

// This state is shared and not tied to one manager object, so it has to be put back explicitly.
// Disarming drops reloads left over from earlier loads, each kind starts again at the high tier,
// and a reward still waiting for its ad is forgotten.
void AdmobAdsManager::ResetStatics() {
    ResetHandlerStatics();
    isSmallBannerLoaded = isMediumBannerLoaded = isAdmobInitialized = false;
    for (AdReloadEvent* e : {&Int_Medium_Ecpm, &Int_Low_Ecpm, &Int_Parvel, &SmallBannerMediumECPM, &SmallBannerLowEcpm,
                             &MediumbannerMediumEcpm, &MediumbannerLowEcpm, &RewardVideoMediumECPM, &RewardVideoLowECPM,
                             &RewardVideo_Parvel, &RewardInterstitialMediumECPM, &RewardInterstitialLowECPM})
        e->Disarm();
    setTier(0, Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm, ParvelAds);
    setTier(0, SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_Low_Ecpm);
    setTier(0, MediumBanner_High_Ecpm, MediumBanner_Medium_Ecpm, MediumBanner_Low_Ecpm);
    setTier(0, RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm, ParvelRewarded);
    setTier(0, RewardInterstitial_High_ECPM, RewardInterstitial_Medium_Ecpm, RewardInterstitial_Low_Ecpm);
    NotifyReward = nullptr;
}

// ParvelAds is tested first, so the second network wins over the price flags. RewardedVideoTier
// follows the same rule; the banner and rewarded interstitial tiers have no such flag.
int AdmobAdsManager::InterstitialTier() {
    return ParvelAds ? 3 : tierOf(Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm);
}
int AdmobAdsManager::SmallBannerTier() {
    return tierOf(SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_Low_Ecpm);
}
int AdmobAdsManager::MediumBannerTier() {
    return tierOf(MediumBanner_High_Ecpm, MediumBanner_Medium_Ecpm, MediumBanner_Low_Ecpm);
}
int AdmobAdsManager::RewardedVideoTier() {
    return ParvelRewarded ? 3 : tierOf(RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm);
}
int AdmobAdsManager::RewardedInterstitialTier() {
    return tierOf(RewardInterstitial_High_ECPM, RewardInterstitial_Medium_Ecpm, RewardInterstitial_Low_Ecpm);
}
// The range test keeps a bad tier from reading outside the array; it yields "none" instead.
const char* AdmobAdsManager::TierName(int tier) {
    static const char* const names[] = {"high", "medium", "low", "second"};
    return tier >= 0 && tier <= 3 ? names[tier] : "none";
}

// Only an existing kit that is set offline blocks loading; with no kit at all the network counts
// as reachable.
bool AdmobAdsManager::networkReachable() {
    HouseAdKit* k = HouseAdKit::Find();
    return !k || k->online;
}

// Posts work from an ad callback to the event executor. The manager may be destroyed before the
// work runs, so a Ref is captured and the body is skipped once it is empty. The body receives the
// live manager as its argument; bodies that touch only shared state leave it unused.
void AdmobAdsManager::onMain(std::function<void(AdmobAdsManager&)> body) {
    Ref<AdmobAdsManager> self(this);
    MobileAdsEventExecutor::ExecuteInUpdate([self, body = std::move(body)] {
        if (AdmobAdsManager* m = self.get()) body(*m);
    });
}

// Packs a load method into a callback for an AdReloadEvent. The Ref makes a reload that is raised
// after the manager has gone do nothing.
std::function<void()> AdmobAdsManager::reloader(void (AdmobAdsManager::*load)()) {
    Ref<AdmobAdsManager> self(this);
    return [self, load] {
        if (AdmobAdsManager* m = self.get()) (m->*load)();
    };
}

// Called just before an ad is shown, with `rewarded` still false. For a show that pays out, onShow
// fires a second time from markRewarded with the flag set, so a listener must not count each call
// as a new show.
void AdmobAdsManager::record(const std::string& kind, int tier) {
    AdShowRecord r{kind, tier == 3 ? "second" : "primary", TierName(tier), false};
    shows.push_back(r);
    if (onShow) onShow(r);
}

// Searches from the newest record backwards, so the reward is credited to the latest show of that
// kind even if others followed. With shows of a rewarded video and then a small banner, the video
// record is the one marked.
void AdmobAdsManager::markRewarded(const std::string& kind) {
    for (auto it = shows.rbegin(); it != shows.rend(); ++it)
        if (it->kind == kind) {
            it->rewarded = true;
            if (onShow) onShow(*it);
            return;
        }
}

void AdmobAdsManager::grantReward(const std::string& kind) {
    // Taken out before it runs: one show grants one reward, however many events follow.
    RewardUserDelegate reward = std::move(NotifyReward);
    // A moved-from std::function has an unspecified value, so it is cleared by hand. A repeated
    // event then finds it empty and neither marks a record nor pays again.
    NotifyReward = nullptr;
    if (!reward) return;
    markRewarded(kind);
    reward();
}

// ---------------------------------------------------------------- start

void AdmobAdsManager::Awake() {
    Screen::SetNeverSleep(true);
    DontDestroyOnLoad(gameObject());
    // The id set has to be chosen in Awake: Start hands its ParvelId to the second network, and
    // the ad objects created after initialization take their unit ids from it.
    ADMOB_ID = EnableTestModeAds ? TestAdmob_ID : AndroidAdmob_ID;
}

void AdmobAdsManager::Start() {
    Ref<AdmobAdsManager> self(this);
    // The answer may come after the manager has been destroyed, hence the Ref. Adapters that are
    // not ready are passed over, and if none is ready no ads are created.
    MobileAds::Initialize([self](const std::vector<AdapterStatus>& adapters) {
        AdmobAdsManager* m = self.get();
        if (!m) return;
        for (const AdapterStatus& a : adapters)
            if (a.ready) m->MediationAdapterConsent(a.className);
    });
    Kit::Initialize(ADMOB_ID.ParvelId, EnableTestModeAds, this, this);
}

// Only class names containing "ExampleClass" or "MobileAds" start the ads; for other adapters the
// call has no effect.
void AdmobAdsManager::MediationAdapterConsent(const std::string& className) {
    auto init = [this] {
        // The order matters. The rewarded loads return at once while this flag is false, and
        // LoadRewardedVideo needs the objects made by createRewarded. Interstitials only get their
        // objects here; loading one takes a separate LoadInterstitialAd call.
        isAdmobInitialized = true;
        createInterstitials();
        createRewarded();
        LoadSmallBanner();
        LoadMediumBanner();
        LoadRewardedInterstitial();
        LoadRewardedVideo();
    };
    if (className.find("ExampleClass") != std::string::npos) init();
    if (className.find("MobileAds") != std::string::npos) init();
}

// The new objects carry just a unit id. Their callbacks are attached by LoadInterstitialAd before
// each load, which is why the replacement made after an ad closes needs no wiring of its own.
void AdmobAdsManager::createInterstitials() {
    Interstitial_High_Ecpm = std::make_unique<InterstitialAd>(ADMOB_ID.Intersitial_High_Ecpm);
    Interstitial_Medium_Ecpm = std::make_unique<InterstitialAd>(ADMOB_ID.Intersitial_Medium_Ecpm);
    Intersitial_Low_Ecpm = std::make_unique<InterstitialAd>(ADMOB_ID.Intersitial_Low_Ecpm);
}

void AdmobAdsManager::createRewarded() {
    rewardBasedVideoHighEcpm = std::make_unique<RewardedAd>(ADMOB_ID.RewardedVideo_High_Ecpm);
    rewardBasedVideoMediumEcpm = std::make_unique<RewardedAd>(ADMOB_ID.RewardedVideo_Medium_Ecpm);
    rewardBasedVideoLowEcpm = std::make_unique<RewardedAd>(ADMOB_ID.RewardedVideo_Low_Ecpm);
}

// ---------------------------------------------------------------- interstitial

InterstitialAd* AdmobAdsManager::interstitialOf(int tier) const {
    switch (tier) {
        case 0: return Interstitial_High_Ecpm.get();
        case 1: return Interstitial_Medium_Ecpm.get();
        case 2: return Intersitial_Low_Ecpm.get();
        // The second network has no ad object; it is addressed by placement id, so callers must
        // handle tier 3 before they use this result.
        default: return nullptr;
    }
}

bool AdmobAdsManager::IsInterstitialAdReady() {
    const int tier = InterstitialTier();
    // The second network's fill counts too: it is the tier that will be shown.
    if (tier == 3) return iAdStatus == AdsLoadingStatus::Loaded;
    InterstitialAd* ad = interstitialOf(tier);
    return ad && ad->IsLoaded();
}

// Does nothing if the current tier already has an ad, if a load is running or if the network is
// offline. That makes it harmless to call repeatedly, and the reload events rely on it as their
// entry point.
void AdmobAdsManager::LoadInterstitialAd() {
    if (!isAdmobInitialized || IsInterstitialAdReady() || iAdStatus == AdsLoadingStatus::Loading || !networkReachable())
        return;
    std::function<void()> reload = reloader(&AdmobAdsManager::LoadInterstitialAd);
    const int tier = InterstitialTier();
    // The fallback is armed before the request, so a failure finds a reload to raise. At tier 0
    // that is Int_Medium_Ecpm: if high fails, the flags move to tier 1 and this method runs again,
    // arming Int_Low_Ecpm and asking for the medium unit.
    switch (tier) {
        case 0: Int_Medium_Ecpm.Arm(reload); break;
        case 1: Int_Low_Ecpm.Arm(reload); break;
        case 2: Int_Parvel.Arm(reload); break;
        default:
            Admob_LogHelper::LogSender(AdmobEvents::LoadInterstitial_Parvel);
            // The result comes back through OnParvelAdsAdLoaded or OnParvelAdsFailedToLoad, which
            // set iAdStatus. There is no lower tier left, so no event is armed.
            Kit::Load(ADMOB_ID.Parvel_Interstitial_ID, this, this);
            return;
    }
    InterstitialAd* ad = interstitialOf(tier);
    if (!ad) return;
    attachInterstitial(tier);
    Admob_LogHelper::LogSender(LoadInterstitialEvent(tier));
    ad->LoadAd(AdRequest{});
    iAdStatus = AdsLoadingStatus::Loading;
}

// Each callback remembers the tier it was attached for and compares it with the current one. A
// late event from a tier that has since been left therefore cannot move the flags or disarm the
// wrong event.
void AdmobAdsManager::attachInterstitial(int tier) {
    InterstitialAd* ad = interstitialOf(tier);
    AdReloadEvent* next = tier == 0 ? &Int_Medium_Ecpm : tier == 1 ? &Int_Low_Ecpm : &Int_Parvel;
    ad->OnAdLoaded = [this, tier, next] {
        onMain([tier, next](AdmobAdsManager&) {
            if (InterstitialTier() != tier) return;
            iAdStatus = AdsLoadingStatus::Loaded;
            next->Disarm();
        });
    };
    ad->OnAdFailedToLoad = [this, tier, next](const AdError& e) {
        // The message is copied out now, because the error is only a reference and need not exist
        // any more when the posted body runs.
        onMain([tier, next, msg = e.GetMessage()](AdmobAdsManager&) {
            if (InterstitialTier() != tier) return;
            Admob_LogHelper::LogSender(InterstitialNoInventoryEvent(tier));
            Debug::Write(LogLevel::Verbose, "Interstitial " + std::string(TierName(tier)) + " tier: " + msg);
            // Status and flags must change before Raise, since the reload reads both. Were the
            // status still Loading, LoadInterstitialAd would return at once; with the old tier it
            // would ask the same unit again. A failure at tier 2 sets tier 3, which turns
            // ParvelAds on.
            iAdStatus = AdsLoadingStatus::NoInventory;
            setTier(tier + 1, Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm, ParvelAds);
            next->Raise();
        });
    };
    ad->OnAdOpening = [this, tier, next] {
        onMain([tier, next](AdmobAdsManager&) {
            // Set before the tier test: an ad that has opened is used up, whichever tier is
            // current by now.
            iAdStatus = AdsLoadingStatus::NotLoaded;
            if (InterstitialTier() != tier) return;
            next->Disarm();
        });
    };
    ad->OnAdClosed = [this, tier] {
        onMain([tier](AdmobAdsManager& m) {
            iAdStatus = AdsLoadingStatus::NotLoaded;
            if (InterstitialTier() != tier) return;
            // An interstitial object serves a single show, so it is replaced by a fresh one for
            // the same unit. The unit id is copied before Destroy. Doing this in the posted body,
            // not in OnAdClosed itself, avoids deleting the ad while its own callback is still
            // running.
            std::unique_ptr<InterstitialAd>& slot = tier == 0   ? m.Interstitial_High_Ecpm
                                                    : tier == 1 ? m.Interstitial_Medium_Ecpm
                                                                : m.Intersitial_Low_Ecpm;
            std::string unit = slot ? slot->unitId() : std::string();
            if (slot) slot->Destroy();
            slot = std::make_unique<InterstitialAd>(unit);
            // The next load starts at the high tier again, even if the ad just closed came from a
            // lower one. No load is started here.
            setTier(0, Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm, ParvelAds);
        });
    };
}

void AdmobAdsManager::ShowInterstitialAd() {
    if (!isAdmobInitialized) return;
    if (!AdsOption::BetweenScreens()) return;  // the player turned them off
    const int tier = InterstitialTier();
    if (tier == 3) {
        // With no ad object to ask, the shared status is the only sign that the second network has
        // an ad.
        if (iAdStatus != AdsLoadingStatus::Loaded) return;
        record(kInterstitial, 3);
        Kit::Show(ADMOB_ID.Parvel_Interstitial_ID, this, this);
        return;
    }
    InterstitialAd* ad = interstitialOf(tier);
    if (!ad || !ad->IsLoaded()) return;
    record(kInterstitial, tier);
    ad->Show();
}

// ---------------------------------------------------------------- banners

BannerView* AdmobAdsManager::smallBannerOf(int tier) const {
    switch (tier) {
        case 0: return SmallBanner_High_ECPM.get();
        case 1: return SmallBanner_Medium_ECPM.get();
        case 2: return SmallBanner_Low_ECPM.get();
        default: return nullptr;
    }
}

BannerView* AdmobAdsManager::mediumBannerOf(int tier) const {
    switch (tier) {
        case 0: return MediumBannerHighEcpm.get();
        case 1: return MediumBannerMediumEcpm.get();
        case 2: return MediumBannerLowEcpm.get();
        default: return nullptr;
    }
}

void AdmobAdsManager::LoadSmallBanner() {
    if (isSmallBannerLoaded || smallBannerStatus == AdsLoadingStatus::Loading || !networkReachable()) return;
    std::function<void()> reload = reloader(&AdmobAdsManager::LoadSmallBanner);
    const int tier = SmallBannerTier();
    // Points at the slot of the chosen tier, so one piece of code below can fill it. Assigning a
    // new banner frees the one that tier held before.
    std::unique_ptr<BannerView>* slot = nullptr;
    std::string unit;
    switch (tier) {
        case 0:
            slot = &SmallBanner_High_ECPM;
            unit = ADMOB_ID.Anchored_adaptive_banners_High_Ecpm;
            SmallBannerMediumECPM.Arm(reload);
            break;
        case 1:
            slot = &SmallBanner_Medium_ECPM;
            unit = ADMOB_ID.Anchored_adaptive_banners_Medium_Ecpm;
            SmallBannerLowEcpm.Arm(reload);
            break;
        // Low is the last banner tier, as the second network supplies none, so no reload is armed.
        default:
            slot = &SmallBanner_Low_ECPM;
            unit = ADMOB_ID.Anchored_adaptive_banners_Low_Ecpm;
            break;
    }
    *slot = std::make_unique<BannerView>(unit, AdSize::AnchoredAdaptiveFullWidth, AdPosition::Top);
    // Must follow the assignment, because attachSmallBanner uses the banner without a null test,
    // and must precede LoadAd so that no event is missed. The banner is hidden straight after the
    // request and becomes visible only through ShowSmallBanner.
    attachSmallBanner(tier);
    smallBannerStatus = AdsLoadingStatus::Loading;
    (*slot)->LoadAd(AdRequest{});
    (*slot)->Hide();
}

void AdmobAdsManager::attachSmallBanner(int tier) {
    BannerView* b = smallBannerOf(tier);
    AdReloadEvent* next = tier == 0 ? &SmallBannerMediumECPM : tier == 1 ? &SmallBannerLowEcpm : nullptr;
    b->OnBannerAdLoaded = [this, tier, next] {
        onMain([tier, next](AdmobAdsManager&) {
            if (SmallBannerTier() != tier) return;
            isSmallBannerLoaded = true;
            smallBannerStatus = AdsLoadingStatus::Loaded;
            if (next) next->Disarm();
        });
    };
    b->OnBannerAdLoadFailed = [this, tier, next](const AdError&) {
        onMain([tier, next](AdmobAdsManager&) {
            if (SmallBannerTier() != tier) return;
            isSmallBannerLoaded = false;
            smallBannerStatus = AdsLoadingStatus::NoInventory;
            // After low fails, the flags return to high, so the next LoadSmallBanner call walks
            // all three tiers again.
            if (tier >= 2) {
                setTier(0, SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_Low_Ecpm);
                return;  // nothing reloads
            }
            // As with interstitials, the flags move before the event is raised: a failed high
            // banner sets tier 1, and the reload then asks for the medium unit.
            setTier(tier + 1, SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_Low_Ecpm);
            if (next) next->Raise();
        });
    };
}

void AdmobAdsManager::ShowSmallBanner() {
    // Hiding comes first and covers all tiers, so a banner of an earlier tier cannot stay on
    // screen beside the new one. It also happens when the checks below end the call, for instance
    // after the player has turned ads off.
    HideSmallBannerEvent();
    if (!isAdmobInitialized || !AdsOption::BetweenScreens()) return;
    const int tier = SmallBannerTier();
    BannerView* b = smallBannerOf(tier);
    if (!b) {
        // The flags are at low but no low banner has been created yet, so one is requested. It
        // starts hidden, and this call shows nothing.
        if (tier == 2) LoadSmallBanner();
        return;
    }
    b->SetPosition(AdPosition::Top);
    b->Show();
    // Show is called whether or not the banner has loaded, but only a loaded one counts as a show
    // in the records.
    if (b->isLoaded()) record("small banner", tier);
}

void AdmobAdsManager::HideSmallBannerEvent() {
    for (int t = 0; t < 3; ++t)
        if (BannerView* b = smallBannerOf(t)) b->Hide();
}

// Follows the same steps as LoadSmallBanner with its own flags, events and status. The starting
// corner is bottom left; ShowMediumBanner sets the position again on each call.
void AdmobAdsManager::LoadMediumBanner() {
    if (isMediumBannerLoaded || mediumBannerStatus == AdsLoadingStatus::Loading || !networkReachable()) return;
    std::function<void()> reload = reloader(&AdmobAdsManager::LoadMediumBanner);
    const int tier = MediumBannerTier();
    std::unique_ptr<BannerView>* slot = nullptr;
    std::string unit;
    switch (tier) {
        case 0:
            slot = &MediumBannerHighEcpm;
            unit = ADMOB_ID.MediumBanner_High_Ecpm;
            MediumbannerMediumEcpm.Arm(reload);
            break;
        case 1:
            slot = &MediumBannerMediumEcpm;
            unit = ADMOB_ID.MediumBanner_Medium_Ecpm;
            MediumbannerLowEcpm.Arm(reload);
            break;
        default:
            slot = &MediumBannerLowEcpm;
            unit = ADMOB_ID.MediumBanner_low_Ecpm;
            break;
    }
    *slot = std::make_unique<BannerView>(unit, AdSize::MediumRectangle, AdPosition::BottomLeft);
    attachMediumBanner(tier);
    mediumBannerStatus = AdsLoadingStatus::Loading;
    (*slot)->LoadAd(AdRequest{});
    (*slot)->Hide();
}

void AdmobAdsManager::attachMediumBanner(int tier) {
    BannerView* b = mediumBannerOf(tier);
    AdReloadEvent* next = tier == 0 ? &MediumbannerMediumEcpm : tier == 1 ? &MediumbannerLowEcpm : nullptr;
    b->OnBannerAdLoaded = [this, tier, next] {
        onMain([tier, next](AdmobAdsManager&) {
            if (MediumBannerTier() != tier) return;
            isMediumBannerLoaded = true;
            mediumBannerStatus = AdsLoadingStatus::Loaded;
            if (next) next->Disarm();
        });
    };
    b->OnBannerAdLoadFailed = [this, tier, next](const AdError&) {
        onMain([tier, next](AdmobAdsManager&) {
            if (MediumBannerTier() != tier) return;
            isMediumBannerLoaded = false;
            mediumBannerStatus = AdsLoadingStatus::NotLoaded;
            // The flags are left alone, so the next LoadMediumBanner asks for the low unit again.
            // The small banner differs here: it goes back to high.
            if (tier >= 2) return;  // stays at low
            setTier(tier + 1, MediumBanner_High_Ecpm, MediumBanner_Medium_Ecpm, MediumBanner_Low_Ecpm);
            if (next) next->Raise();
        });
    };
}

void AdmobAdsManager::ShowMediumBanner(int position) {
    if (!isAdmobInitialized || !AdsOption::BetweenScreens()) return;
    const int tier = MediumBannerTier();
    BannerView* b = mediumBannerOf(tier);
    if (!b) return;
    // Any value other than kBannerBottomRight means bottom left.
    b->SetPosition(position == kBannerBottomRight ? AdPosition::BottomRight : AdPosition::BottomLeft);
    b->Show();
    if (b->isLoaded()) record("medium banner", tier);
}

// Hides just the banner of the current tier. HideMediumBannerEvent goes through all three and also
// catches one shown before the tier changed.
void AdmobAdsManager::HideMediumBanner() {
    if (BannerView* b = mediumBannerOf(MediumBannerTier())) b->Hide();
}

void AdmobAdsManager::HideMediumBannerEvent() {
    for (int t = 0; t < 3; ++t)
        if (BannerView* b = mediumBannerOf(t)) b->Hide();
}

// ---------------------------------------------------------------- rewarded video

RewardedAd* AdmobAdsManager::rewardedOf(int tier) const {
    switch (tier) {
        case 0: return rewardBasedVideoHighEcpm.get();
        case 1: return rewardBasedVideoMediumEcpm.get();
        case 2: return rewardBasedVideoLowEcpm.get();
        default: return nullptr;
    }
}

// Looks at the current tier only. AdInterstitial::offer asks this before it calls
// ShowRewardedVideo.
bool AdmobAdsManager::IsRewardedAdReady() {
    const int tier = RewardedVideoTier();
    if (tier == 3) return rAdStatus == AdsLoadingStatus::Loaded;
    RewardedAd* ad = rewardedOf(tier);
    return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
    if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdsLoadingStatus::Loading || !networkReachable())
        return;
    std::function<void()> reload = reloader(&AdmobAdsManager::LoadRewardedVideo);
    const int tier = RewardedVideoTier();
    // Of the medium and low events at most one stays armed, so a reload left from an earlier pass
    // cannot fire for the wrong tier. Tier 0 arms medium, tier 1 arms low, and tier 2 disarms both
    // and arms RewardVideo_Parvel.
    switch (tier) {
        case 0:
            RewardVideoMediumECPM.Arm(reload);
            RewardVideoLowECPM.Disarm();
            break;
        case 1:
            RewardVideoMediumECPM.Disarm();
            RewardVideoLowECPM.Arm(reload);
            break;
        case 2:
            RewardVideoMediumECPM.Disarm();
            RewardVideoLowECPM.Disarm();
            RewardVideo_Parvel.Arm(reload);
            break;
        default: Kit::Load(ADMOB_ID.Parvel_RewardedVideo, this, this); return;
    }
    RewardedAd* ad = rewardedOf(tier);
    if (!ad) return;
    attachRewarded(tier);
    ad->LoadAd(AdRequest{});
    rAdStatus = AdsLoadingStatus::Loading;
}

void AdmobAdsManager::attachRewarded(int tier) {
    RewardedAd* ad = rewardedOf(tier);
    AdReloadEvent* next = tier == 0 ? &RewardVideoMediumECPM : tier == 1 ? &RewardVideoLowECPM : &RewardVideo_Parvel;
    ad->OnAdLoaded = [this, tier, next] {
        onMain([tier, next](AdmobAdsManager&) {
            if (RewardedVideoTier() != tier) return;
            rAdStatus = AdsLoadingStatus::Loaded;
            next->Disarm();
        });
    };
    ad->OnAdFailedToLoad = [this, tier, next](const AdError&) {
        onMain([tier, next](AdmobAdsManager&) {
            if (RewardedVideoTier() != tier) return;
            // The same order as for interstitials: leave Loading, step down, then raise, because
            // LoadRewardedVideo checks the status and the tier before it requests anything.
            rAdStatus = AdsLoadingStatus::NoInventory;
            setTier(tier + 1, RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm, ParvelRewarded);
            next->Raise();
        });
    };
    ad->OnAdOpening = [this] { onMain([](AdmobAdsManager&) { rAdStatus = AdsLoadingStatus::NotLoaded; }); };
    ad->OnAdFailedToShow = [](const AdError& e) { Debug::Log("Rewarded video failed to show: " + e.GetMessage()); };
    // The reward is paid on this event and not on closing. Its body has to run before that of
    // OnAdClosed, which clears NotifyReward.
    ad->OnUserEarnedReward = [this, tier] {
        onMain([tier](AdmobAdsManager& m) {
            if (RewardedVideoTier() != tier) return;
            m.grantReward(kRewardedVideo);
        });
    };
    ad->OnAdClosed = [this, tier] {
        onMain([tier](AdmobAdsManager& m) {
            rAdStatus = AdsLoadingStatus::NotLoaded;
            if (RewardedVideoTier() != tier) return;
            // A viewer who closed early gets nothing, and a later ad must not pay it out.
            NotifyReward = nullptr;
            std::unique_ptr<RewardedAd>& slot = tier == 0   ? m.rewardBasedVideoHighEcpm
                                                : tier == 1 ? m.rewardBasedVideoMediumEcpm
                                                            : m.rewardBasedVideoLowEcpm;
            std::string unit = slot ? slot->unitId() : std::string();
            if (slot) slot->Destroy();
            slot = std::make_unique<RewardedAd>(unit);
            // The guards let this through because the status was reset above and the new object
            // holds no ad yet. Unlike a closed interstitial, the tier is kept: a video shown from
            // medium is followed by another request for medium.
            m.LoadRewardedVideo();
        });
    };
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate reward) {
    const int tier = RewardedVideoTier();
    if (tier == 3) {
        if (rAdStatus != AdsLoadingStatus::Loaded) return;
        // Stored before Show, because OnParvelAdsShowComplete pays out whatever NotifyReward holds
        // at that time.
        NotifyReward = std::move(reward);
        record(kRewardedVideo, 3);
        Kit::Show(ADMOB_ID.Parvel_RewardedVideo, this, this);
        return;
    }
    RewardedAd* ad = rewardedOf(tier);
    NotifyReward = std::move(reward);
    if (!ad || !ad->IsLoaded()) return;
    record(kRewardedVideo, tier);
    ad->Show();
}

// ---------------------------------------------------------------- rewarded interstitial

std::shared_ptr<RewardedInterstitialAd>& AdmobAdsManager::rewardedInterstitialOf(int tier) {
    // Returns the slot itself, so the load callback can store a new ad in it. Any tier other than
    // 0 or 1 maps to the low slot.
    return tier == 0   ? rewardedInterstitialAdHighECPM
           : tier == 1 ? rewardedInterstitialAdMediumECPM
                       : rewardedInterstitialAdLowECPM;
}

// Kept apart from the ad pointer because dismissal clears only this flag. The used ad stays in its
// slot until the next load replaces it, so a non-null slot alone does not mean an ad is ready.
bool& AdmobAdsManager::rewardedInterstitialLoadedOf(int tier) {
    return tier == 0   ? rewardedInterstitialHighECPMLoaded
           : tier == 1 ? rewardedInterstitialMediumECPMLoaded
                       : rewardedInterstitialLowECPMLoaded;
}

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
    for (int t = 0; t < 3; ++t)
        if (rewardedInterstitialOf(t) && rewardedInterstitialLoadedOf(t)) return true;
    return false;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
    if (!isAdmobInitialized || riAdStatus == AdsLoadingStatus::Loading || !networkReachable()) return;
    const int tier = RewardedInterstitialTier();
    if (rewardedInterstitialOf(tier) && rewardedInterstitialLoadedOf(tier)) return;  // already ready
    std::function<void()> reload = reloader(&AdmobAdsManager::LoadRewardedInterstitial);
    std::string unit;
    switch (tier) {
        case 0:
            unit = ADMOB_ID.RewardedInt_High_Ecpm;
            RewardInterstitialMediumECPM.Arm(reload);
            break;
        case 1:
            unit = ADMOB_ID.RewardedInt_Medium_Ecpm;
            RewardInterstitialLowECPM.Arm(reload);
            break;
        default: unit = ADMOB_ID.RewardedInt_Low_Ecpm; break;
    }
    // This kind has no object to load beforehand; Load delivers a finished ad to its callback. The
    // status is set first so that a second call cannot start a parallel request.
    riAdStatus = AdsLoadingStatus::Loading;
    Ref<AdmobAdsManager> me(this);
    RewardedInterstitialAd::Load(
        unit, AdRequest{}, [me, tier](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
            // The message and the failed flag are taken from the error here, since the pointer
            // need not stay valid until the posted body runs. The ad is held by shared_ptr and so
            // survives the wait.
            std::string msg = error ? error->GetMessage() : std::string();
            MobileAdsEventExecutor::ExecuteInUpdate([me, tier, ad, msg, failed = error != nullptr] {
                AdmobAdsManager* m = me.get();
                // A result for a tier that is no longer current is dropped without touching the
                // status or the slots.
                if (!m || RewardedInterstitialTier() != tier) return;
                if (failed || !ad) {
                    Debug::Log("Failed to load the ad. (reason: " + msg + ")");
                    riAdStatus = AdsLoadingStatus::NoInventory;
                    if (tier >= 2) {
                        setTier(0, RewardInterstitial_High_ECPM, RewardInterstitial_Medium_Ecpm,
                                RewardInterstitial_Low_Ecpm);
                        return;  // nothing reloads
                    }
                    // The flags step down before the event is raised, and the status is already
                    // NoInventory, so the reload passes its guards and asks for the next unit.
                    setTier(tier + 1, RewardInterstitial_High_ECPM, RewardInterstitial_Medium_Ecpm,
                            RewardInterstitial_Low_Ecpm);
                    (tier == 0 ? RewardInterstitialMediumECPM : RewardInterstitialLowECPM).Raise();
                    return;
                }
                // The slot is filled first because attachRewardedInterstitial reads the ad from it
                // without a null test. The loaded flag follows once the callbacks are in place, so
                // the ad counts as ready only when it is wired.
                m->rewardedInterstitialOf(tier) = ad;
                m->attachRewardedInterstitial(tier);
                m->rewardedInterstitialLoadedOf(tier) = true;
                riAdStatus = AdsLoadingStatus::Loaded;
            });
        });
}

void AdmobAdsManager::attachRewardedInterstitial(int tier) {
    RewardedInterstitialAd* ad = rewardedInterstitialOf(tier).get();
    ad->OnAdFailedToPresentFullScreenContent = [](const AdError& e) {
        Debug::Log("Rewarded interstitial failed to present: " + e.GetMessage());
    };
    ad->OnAdDidPresentFullScreenContent = [this] {
        onMain([](AdmobAdsManager&) { riAdStatus = AdsLoadingStatus::NotLoaded; });
    };
    ad->OnAdDidDismissFullScreenContent = [this, tier] {
        onMain([tier](AdmobAdsManager& m) {
            // Cleared before the reload at the end, which would otherwise return early if it found
            // this tier still marked as ready. For an ad shown from medium, the medium flag is
            // cleared, the tier goes back to 0 and the high unit is requested.
            m.rewardedInterstitialLoadedOf(tier) = false;
            riAdStatus = AdsLoadingStatus::NotLoaded;
            // Paid on dismissal, but only to a viewer who watched long enough.
            if (std::exchange(m.rewardEarned_, false)) m.grantReward(kRewardedInterstitial);
            else NotifyReward = nullptr;
            setTier(0, RewardInterstitial_High_ECPM, RewardInterstitial_Medium_Ecpm, RewardInterstitial_Low_Ecpm);
            m.LoadRewardedInterstitial();
        });
    };
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate reward) {
    const int tier = RewardedInterstitialTier();
    NotifyReward = std::move(reward);
    // A local copy of the shared_ptr keeps the ad alive for the whole call, even if its slot is
    // given another ad meanwhile.
    std::shared_ptr<RewardedInterstitialAd> ad = rewardedInterstitialOf(tier);
    if (!ad || !rewardedInterstitialLoadedOf(tier)) return;
    // Each show starts with nothing earned, so a reward noted for an earlier ad cannot be paid for
    // this one.
    rewardEarned_ = false;
    record(kRewardedInterstitial, tier);
    Ref<AdmobAdsManager> self(this);
    // This callback only notes that the reward was earned; the payment is made on dismissal. The
    // note goes through the same executor as the dismissal and has to run before it.
    ad->Show([self] {
        MobileAdsEventExecutor::ExecuteInUpdate([self] {
            if (AdmobAdsManager* m = self.get()) m->rewardEarned_ = true;
        });
    });
}

// ---------------------------------------------------------------- the second network

void AdmobAdsManager::OnInitializationComplete() { Debug::Write(LogLevel::Verbose, "Parvel Ads initialised"); }

// Only logged: the primary network's tiers do not depend on this result.
void AdmobAdsManager::OnInitializationFailed(ParvelAdsInitializationError error, const std::string& message) {
    Debug::Log(std::string("Parvel Ads Initialization Failed: ") + ToString(error) + " - " + message);
}

// The flags are set to tier 3 here because the load need not have started from there. After a
// completed rewarded video the tier is back at 0 while the placement refills; once it has loaded,
// this call makes the second network current again and IsRewardedAdReady returns true.
void AdmobAdsManager::OnParvelAdsAdLoaded(const std::string& placementId) {
    if (placementId == ADMOB_ID.Parvel_Interstitial_ID) {
        iAdStatus = AdsLoadingStatus::Loaded;
        setTier(3, Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm, ParvelAds);
    } else if (placementId == ADMOB_ID.Parvel_RewardedVideo) {
        rAdStatus = AdsLoadingStatus::Loaded;
        setTier(3, RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm, ParvelRewarded);
    }
}

// A failure counts only while the second network is the current tier. If a background refill fails
// while a primary tier is in use, the status and flags of that tier stay as they are.
void AdmobAdsManager::OnParvelAdsFailedToLoad(const std::string& placementId, ParvelAdsLoadError error,
                                              const std::string& message) {
    Debug::Log("Error loading Ad Unit: " + placementId + " - " + ToString(error) + " - " + message);
    // The last resort had nothing either: the next request starts again at the top
    // rather than asking the empty second network for the rest of the session.
    if (placementId == ADMOB_ID.Parvel_Interstitial_ID && InterstitialTier() == 3) {
        iAdStatus = AdsLoadingStatus::NoInventory;
        setTier(0, Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm, ParvelAds);
    } else if (placementId == ADMOB_ID.Parvel_RewardedVideo && RewardedVideoTier() == 3) {
        rAdStatus = AdsLoadingStatus::NoInventory;
        setTier(0, RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm, ParvelRewarded);
    }
}

void AdmobAdsManager::OnParvelAdsShowFailure(const std::string& placementId, ParvelAdsShowError error,
                                             const std::string& message) {
    Debug::Log("Error showing Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
}

void AdmobAdsManager::OnParvelAdsShowStart(const std::string&) {}
void AdmobAdsManager::OnParvelAdsShowClick(const std::string&) {}

void AdmobAdsManager::OnParvelAdsShowComplete(const std::string& placementId, ParvelAdsShowCompletionState state) {
    // An interstitial is used up however it ended, so the completion state is not looked at. The
    // next request starts at the high tier.
    if (placementId == ADMOB_ID.Parvel_Interstitial_ID) {
        iAdStatus = AdsLoadingStatus::NotLoaded;
        setTier(0, Interstitial_HighEcpm, Interstitial_MediumEcpm, Interstitial_LowEcpm, ParvelAds);
        return;
    }
    if (placementId != ADMOB_ID.Parvel_RewardedVideo) return;
    if (state == ParvelAdsShowCompletionState::COMPLETED) {
        Debug::Log("Parvel Ads Rewarded Ad Completed");
        // Status and flags are reset before the reward runs, so code called from the reward
        // already sees this ad as used up.
        rAdStatus = AdsLoadingStatus::NotLoaded;
        setTier(0, RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm, ParvelRewarded);
        grantReward(kRewardedVideo);
        // Refills the placement in the background while the primary tiers are current again.
        Kit::Load(ADMOB_ID.Parvel_RewardedVideo, this, this);
        return;
    }
    // Skipped: no reward, and the placement has been used up.
    NotifyReward = nullptr;
    // No refill is requested after a skip; the next LoadRewardedVideo call begins at the high
    // tier.
    rAdStatus = AdsLoadingStatus::NotLoaded;
    setTier(0, RewardVideo_High_Ecpm, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm, ParvelRewarded);
}

}  // namespace sp
