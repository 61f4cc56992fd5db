/*
 * Serves house ads for placements: Initialize must succeed first, then Load marks a placement
 * ready, then Show uses that mark up. The initialised flag and the set of loaded placements sit in
 * HouseAdKit, so these static methods keep nothing of their own. Outcomes are passed to the kit as
 * closures, which hold a copy of the placement id, the raw listener pointer and a Ref to its
 * owner, and look at the owner again before they touch the listener.
 */
#include "platform/ads/ParvelAds.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Component.h"
#include "platform/ads/HouseAdKit.h"

namespace sp {

const char* ToString(ParvelAdsInitializationError e) {
    switch (e) {
        case ParvelAdsInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case ParvelAdsInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        default: return "UNKNOWN";
    }
}
const char* ToString(ParvelAdsLoadError e) {
    switch (e) {
        case ParvelAdsLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case ParvelAdsLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case ParvelAdsLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case ParvelAdsLoadError::NO_FILL: return "NO_FILL";
        case ParvelAdsLoadError::TIMEOUT: return "TIMEOUT";
        default: return "UNKNOWN";
    }
}
const char* ToString(ParvelAdsShowError e) {
    switch (e) {
        case ParvelAdsShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case ParvelAdsShowError::NOT_READY: return "NOT_READY";
        case ParvelAdsShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case ParvelAdsShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        default: return "UNKNOWN";
    }
}

namespace {
// The kit's own state lives with the house kit of the runtime.
struct KitState {
    bool& initialized;
    std::set<std::string>& loaded;
};
KitState state() {
    HouseAdKit& k = HouseAdKit::Get();
    return {k.secondNetworkInitialized, k.secondNetworkLoaded};
}
// An empty Ref alone could mean "no owner given" or "owner destroyed". The hadOwner flag, taken at
// call time, tells them apart: without an owner the listener is called unconditionally and must
// outlive the request.
bool alive(const Ref<Component>& owner, bool hadOwner) { return !hadOwner || bool(owner); }
}  // namespace

void ParvelAds::Reset() {
    state().initialized = false;
    state().loaded.clear();
}
bool ParvelAds::isInitialized() { return state().initialized; }

bool ParvelAds::IsRewardedPlacement(const std::string& placementId) {
    // Lower-cased on a copy, so "Main_REWARDED_1" matches. The unsigned char parameter matters
    // because tolower is undefined for negative char values.
    std::string s = placementId;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s.find("rewarded") != std::string::npos;
}

void ParvelAds::Initialize(const std::string& gameId, bool, IParvelAdsInitializationListener* listener,
                           Component* owner) {
    Ref<Component> o(owner);
    const bool had = owner != nullptr;
    HouseAdKit::Get().ExecuteInUpdate([gameId, listener, o, had] {
        if (gameId.empty()) {
            if (listener && alive(o, had))
                listener->OnInitializationFailed(ParvelAdsInitializationError::INVALID_ARGUMENT, "no game id");
            return;
        }
        // Set before the listener is told, so a listener that calls Load from
        // OnInitializationComplete already passes the check there.
        state().initialized = true;
        if (listener && alive(o, had)) listener->OnInitializationComplete();
    });
}

void ParvelAds::Load(const std::string& placementId, IParvelAdsLoadListener* listener, Component* owner) {
    Ref<Component> o(owner);
    const bool had = owner != nullptr;
    if (!state().initialized) {
        HouseAdKit::Get().ExecuteInUpdate([placementId, listener, o, had] {
            if (listener && alive(o, had))
                listener->OnParvelAdsFailedToLoad(placementId, ParvelAdsLoadError::INITIALIZE_FAILED,
                                                  "not initialised");
        });
        return;
    }
    HouseAdKit::Get().RequestLoad(placementId, [placementId, listener, o, had](bool filled, const std::string& err) {
        // Recorded before the listener check: a placement counts as loaded even if its owner is
        // gone, and a listener may call Show straight from OnParvelAdsAdLoaded. Being a set, two
        // loads of one id still allow a single show.
        if (filled) state().loaded.insert(placementId);
        if (!listener || !alive(o, had)) return;
        if (filled) {
            listener->OnParvelAdsAdLoaded(placementId);
        } else {
            // The kit reports failures as text, and only the exact strings "No fill" and "Timeout"
            // get their own code; other text becomes INTERNAL_ERROR. The text itself is passed on
            // as the message.
            ParvelAdsLoadError e = err == "No fill"   ? ParvelAdsLoadError::NO_FILL
                                   : err == "Timeout" ? ParvelAdsLoadError::TIMEOUT
                                                      : ParvelAdsLoadError::INTERNAL_ERROR;
            listener->OnParvelAdsFailedToLoad(placementId, e, err);
        }
    });
}

void ParvelAds::Show(const std::string& placementId, IParvelAdsShowListener* listener, Component* owner) {
    Ref<Component> o(owner);
    const bool had = owner != nullptr;
    auto fail = [&](ParvelAdsShowError e, const std::string& msg) {
        // Copies everything it needs, because the references held by the outer lambda end when
        // Show returns.
        HouseAdKit::Get().ExecuteInUpdate([placementId, listener, o, had, e, msg] {
            if (listener && alive(o, had)) listener->OnParvelAdsShowFailure(placementId, e, msg);
        });
    };
    if (!state().initialized) return fail(ParvelAdsShowError::NOT_INITIALIZED, "not initialised");
    if (!state().loaded.count(placementId)) return fail(ParvelAdsShowError::NOT_READY, "placement not loaded");
    const bool rewarded = IsRewardedPlacement(placementId);
    HouseAdKit::ShowHandlers h;
    h.opened = [placementId, listener, o, had] {
        if (listener && alive(o, had)) listener->OnParvelAdsShowStart(placementId);
    };
    h.clicked = [placementId, listener, o, had] {
        if (listener && alive(o, had)) listener->OnParvelAdsShowClick(placementId);
    };
    // Only a rewarded placement closed before it was watched reports SKIPPED. An interstitial
    // reports COMPLETED whatever the kit says about watching.
    h.closed = [placementId, listener, o, had, rewarded](bool watched) {
        if (!listener || !alive(o, had)) return;
        listener->OnParvelAdsShowComplete(placementId, !rewarded || watched ? ParvelAdsShowCompletionState::COMPLETED
                                                                            : ParvelAdsShowCompletionState::SKIPPED);
    };
    if (!HouseAdKit::Get().ShowFullScreen(placementId, rewarded ? HouseAdFormat::Rewarded : HouseAdFormat::Interstitial,
                                          std::move(h)))
        return fail(ParvelAdsShowError::ALREADY_SHOWING, "another ad is showing");
    // Reached only once the kit has accepted the show, so a refusal with ALREADY_SHOWING leaves
    // the placement loaded for another try. After this, Show answers NOT_READY until a new Load
    // fills.
    state().loaded.erase(placementId);
}

}  // namespace sp
