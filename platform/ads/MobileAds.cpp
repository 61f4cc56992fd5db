/*
 * Gives the game an ad network's interface (interstitials, banners, rewarded ads) on top of
 * HouseAdKit. Each ad object holds a shared State, and the callbacks that act on an ad's State
 * hold it weakly, so an answer that arrives after the ad object is gone is dropped. State::owner
 * leads back to the object whose event handlers are called, and clearing it silences them. The
 * usual order is LoadAd, wait for the loaded event, then Show; a successful full-screen show uses
 * up the load.
 */
#include "platform/ads/MobileAds.h"

#include "engine/core/Debug.h"
#include "platform/ads/HouseAdKit.h"

namespace sp {

void MobileAds::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) {
    // Queued rather than called here, so onComplete runs at the start of a coming frame, after
    // Initialize has returned.
    HouseAdKit::Get().ExecuteInUpdate([cb = std::move(onComplete)] {
        if (cb) cb({{"HouseAds.MobileAdsAdapter", true}});
    });
}

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> fn) {
    HouseAdKit::Get().ExecuteInUpdate(std::move(fn));
}

// ---------------------------------------------------------------- interstitial

struct InterstitialAd::State {
    InterstitialAd* owner = nullptr;
    std::string unit;
    bool loaded = false;
    bool loading = false;
};

InterstitialAd::InterstitialAd(std::string unitId) : s_(std::make_shared<State>()) {
    s_->owner = this;
    s_->unit = std::move(unitId);
}
// Needed even though callbacks hold the State weakly: one that has locked it keeps it alive for a
// moment, and must not find a dangling owner.
InterstitialAd::~InterstitialAd() { s_->owner = nullptr; }
const std::string& InterstitialAd::unitId() const { return s_->unit; }
bool InterstitialAd::IsLoaded() const { return s_->loaded; }
void InterstitialAd::Destroy() {
    s_->loaded = false;
    s_->owner = nullptr;  // no event reaches a destroyed ad
}

void InterstitialAd::LoadAd(const AdRequest&) {
    // Takes back an ad that was destroyed. It comes before the loading check, so a load still
    // under way from before Destroy reports its events again.
    if (!s_->owner) s_->owner = this;
    if (s_->loading) return;
    s_->loading = true;
    std::weak_ptr<State> w = s_;
    HouseAdKit::Get().RequestLoad(s_->unit, [w](bool filled, const std::string& error) {
        auto s = w.lock();
        if (!s) return;
        s->loading = false;
        s->loaded = filled;
        if (!s->owner) return;
        if (filled) {
            if (s->owner->OnAdLoaded) s->owner->OnAdLoaded();
        } else if (s->owner->OnAdFailedToLoad) {
            s->owner->OnAdFailedToLoad(AdError{error});
        }
    });
}

// Does nothing unless an ad is loaded and not destroyed. The panel belongs to the kit, so it stays
// up if this object goes away meanwhile; only the events stop.
void InterstitialAd::Show() {
    if (!s_->loaded || !s_->owner) return;
    std::weak_ptr<State> w = s_;
    HouseAdKit::ShowHandlers h;
    h.opened = [w] {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnAdOpening) s->owner->OnAdOpening();
    };
    h.closed = [w](bool) {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnAdClosed) s->owner->OnAdClosed();
    };
    // The load is used up only if the ad opened. When another one is showing, loaded stays true
    // and Show can be tried again.
    if (HouseAdKit::Get().ShowFullScreen(s_->unit, HouseAdFormat::Interstitial, std::move(h))) s_->loaded = false;
}

// ---------------------------------------------------------------- banner view

struct BannerView::State {
    BannerView* owner = nullptr;
    std::string unit;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    bool loading = false;
    bool visible = true;  // a banner shows once loaded unless hidden
};

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) : s_(std::make_shared<State>()) {
    s_->owner = this;
    s_->unit = std::move(unitId);
    s_->size = size;
    s_->position = position;
}
BannerView::~BannerView() {
    s_->owner = nullptr;
    // Find, not Get: hiding must not create a kit, and there may be no runtime left when the view
    // is destroyed.
    if (HouseAdKit* k = HouseAdKit::Find()) k->HideBanner(s_->unit);
}
const std::string& BannerView::unitId() const { return s_->unit; }
bool BannerView::isLoaded() const { return s_->loaded; }

namespace {
HouseAdFormat formatOf(AdSize s) {
    return s == AdSize::MediumRectangle ? HouseAdFormat::MediumBanner : HouseAdFormat::SmallBanner;
}
}  // namespace

void BannerView::LoadAd(const AdRequest&) {
    if (s_->loading) return;
    s_->loading = true;
    std::weak_ptr<State> w = s_;
    HouseAdKit::Get().RequestLoad(s_->unit, [w](bool filled, const std::string& error) {
        auto s = w.lock();
        if (!s) return;
        s->loading = false;
        s->loaded = filled;
        // Shown before the owner's event, so OnBannerAdLoaded finds the banner already up. If Hide
        // was called during the load, the banner stays hidden until Show.
        if (filled && s->visible) HouseAdKit::Get().ShowBanner(s->unit, formatOf(s->size), int(s->position));
        if (!s->owner) return;
        if (filled) {
            if (s->owner->OnBannerAdLoaded) s->owner->OnBannerAdLoaded();
        } else if (s->owner->OnBannerAdLoadFailed) {
            s->owner->OnBannerAdLoadFailed(AdError{error});
        }
    });
}

// Before the load has finished this only records the wish, and the load's answer then shows the
// banner.
void BannerView::Show() {
    s_->visible = true;
    if (s_->loaded) HouseAdKit::Get().ShowBanner(s_->unit, formatOf(s_->size), int(s_->position));
}

void BannerView::Hide() {
    s_->visible = false;
    if (HouseAdKit* k = HouseAdKit::Find()) k->HideBanner(s_->unit);
}

// Always remembers the position, but calls the kit only for a banner that is loaded and meant to
// be visible; a hidden one moves at its next Show.
void BannerView::SetPosition(AdPosition position) {
    s_->position = position;
    if (s_->visible && s_->loaded) HouseAdKit::Get().ShowBanner(s_->unit, formatOf(s_->size), int(position));
}

void BannerView::Destroy() {
    // Clears visible as well, so a load still under way cannot bring the banner back when it
    // answers.
    Hide();
    s_->loaded = false;
    s_->owner = nullptr;
}

// ---------------------------------------------------------------- rewarded

struct RewardedAd::State {
    RewardedAd* owner = nullptr;
    std::string unit;
    bool loaded = false;
    bool loading = false;
};

RewardedAd::RewardedAd(std::string unitId) : s_(std::make_shared<State>()) {
    s_->owner = this;
    s_->unit = std::move(unitId);
}
RewardedAd::~RewardedAd() { s_->owner = nullptr; }
const std::string& RewardedAd::unitId() const { return s_->unit; }
bool RewardedAd::IsLoaded() const { return s_->loaded; }
void RewardedAd::Destroy() {
    s_->loaded = false;
    s_->owner = nullptr;
}

// Same course as InterstitialAd::LoadAd: one load at a time, and a destroyed ad is taken back
// first.
void RewardedAd::LoadAd(const AdRequest&) {
    if (!s_->owner) s_->owner = this;
    if (s_->loading) return;
    s_->loading = true;
    std::weak_ptr<State> w = s_;
    HouseAdKit::Get().RequestLoad(s_->unit, [w](bool filled, const std::string& error) {
        auto s = w.lock();
        if (!s) return;
        s->loading = false;
        s->loaded = filled;
        if (!s->owner) return;
        if (filled) {
            if (s->owner->OnAdLoaded) s->owner->OnAdLoaded();
        } else if (s->owner->OnAdFailedToLoad) {
            s->owner->OnAdFailedToLoad(AdError{error});
        }
    });
}

// Unlike an interstitial, it reports why it could not show: "Ad not ready" without a load,
// "Another ad is showing" when the kit refuses. A destroyed ad stays silent.
void RewardedAd::Show() {
    if (!s_->owner) return;
    if (!s_->loaded) {
        if (OnAdFailedToShow) OnAdFailedToShow(AdError{"Ad not ready"});
        return;
    }
    std::weak_ptr<State> w = s_;
    HouseAdKit::ShowHandlers h;
    h.opened = [w] {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnAdOpening) s->owner->OnAdOpening();
    };
    // Runs while the ad is still open, once it has played for rewardSeconds. A viewer who leaves
    // earlier causes OnAdClosed alone, so the reward must hang on this event.
    h.rewarded = [w] {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnUserEarnedReward) s->owner->OnUserEarnedReward();
    };
    h.closed = [w](bool) {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnAdClosed) s->owner->OnAdClosed();
    };
    if (HouseAdKit::Get().ShowFullScreen(s_->unit, HouseAdFormat::Rewarded, std::move(h))) {
        s_->loaded = false;
    } else if (OnAdFailedToShow) {
        OnAdFailedToShow(AdError{"Another ad is showing"});
    }
}

// ---------------------------------------------------------------- rewarded interstitial

struct RewardedInterstitialAd::State {
    RewardedInterstitialAd* owner = nullptr;
    std::string unit;
    // Makes the object good for one show; unlike the other ads it has no reload, and a new one
    // comes from Load.
    bool shown = false;
};

RewardedInterstitialAd::RewardedInterstitialAd(std::string unitId) : s_(std::make_shared<State>()) {
    s_->owner = this;
    s_->unit = std::move(unitId);
}
RewardedInterstitialAd::~RewardedInterstitialAd() { s_->owner = nullptr; }
const std::string& RewardedInterstitialAd::unitId() const { return s_->unit; }
void RewardedInterstitialAd::Destroy() { s_->owner = nullptr; }

// Static, because the ad object exists only after a filled answer. The callback gets either an ad
// and a null error, or a null ad and the error.
void RewardedInterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback callback) {
    HouseAdKit::Get().RequestLoad(unitId, [unitId, cb = std::move(callback)](bool filled, const std::string& error) {
        if (!cb) return;
        if (filled) {
            // Nothing here keeps a second reference, so the callback must store the pointer or the
            // ad ends with the call.
            cb(std::make_shared<RewardedInterstitialAd>(unitId), nullptr);
        } else {
            // The error lives on this stack frame, so its pointer is valid only during the
            // callback.
            AdError e{error};
            cb(nullptr, &e);
        }
    });
}

void RewardedInterstitialAd::Show(std::function<void()> onEarnedReward) {
    if (!s_->owner) return;
    if (s_->shown) {
        if (OnAdFailedToPresentFullScreenContent) OnAdFailedToPresentFullScreenContent(AdError{"Ad already shown"});
        return;
    }
    std::weak_ptr<State> w = s_;
    HouseAdKit::ShowHandlers h;
    h.opened = [w] {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnAdDidPresentFullScreenContent) s->owner->OnAdDidPresentFullScreenContent();
    };
    // Held by the handler itself and not reached through State, so the reward is still paid if the
    // ad object is destroyed while its panel is up.
    h.rewarded = [reward = std::move(onEarnedReward)] {
        if (reward) reward();
    };
    h.closed = [w](bool) {
        auto s = w.lock();
        if (s && s->owner && s->owner->OnAdDidDismissFullScreenContent) s->owner->OnAdDidDismissFullScreenContent();
    };
    if (HouseAdKit::Get().ShowFullScreen(s_->unit, HouseAdFormat::Rewarded, std::move(h))) {
        // Set only after the kit accepted the show, so a refused ad can be tried again.
        s_->shown = true;
    } else if (OnAdFailedToPresentFullScreenContent) {
        OnAdFailedToPresentFullScreenContent(AdError{"Another ad is showing"});
    }
}

}  // namespace sp
