#pragma once
// The second ad network kit as the game sees it: initialise with a game id, load and
// show placements, each answering through a listener. Stands on HouseAdKit like the
// primary kit (house ads only, nothing on the network). Its callbacks run from the kit
// at the end of a frame; a listener that is a component is only called while it exists.
#include <string>

#include "engine/core/Ref.h"

namespace sp {

class Component;

enum class ParvelAdsInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT };
enum class ParvelAdsLoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ParvelAdsShowError { UNKNOWN, NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, ALREADY_SHOWING };
enum class ParvelAdsShowCompletionState { COMPLETED, SKIPPED, UNKNOWN };
const char* ToString(ParvelAdsInitializationError e);
const char* ToString(ParvelAdsLoadError e);
const char* ToString(ParvelAdsShowError e);

class IParvelAdsInitializationListener {
public:
    virtual ~IParvelAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(ParvelAdsInitializationError error, const std::string& message) = 0;
};

class IParvelAdsLoadListener {
public:
    virtual ~IParvelAdsLoadListener() = default;
    virtual void OnParvelAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnParvelAdsFailedToLoad(const std::string& placementId, ParvelAdsLoadError error,
                                         const std::string& message) = 0;
};

class IParvelAdsShowListener {
public:
    virtual ~IParvelAdsShowListener() = default;
    virtual void OnParvelAdsShowFailure(const std::string& placementId, ParvelAdsShowError error,
                                        const std::string& message) = 0;
    virtual void OnParvelAdsShowStart(const std::string& placementId) = 0;
    virtual void OnParvelAdsShowClick(const std::string& placementId) = 0;
    virtual void OnParvelAdsShowComplete(const std::string& placementId, ParvelAdsShowCompletionState state) = 0;
};

class ParvelAds {
public:
    ParvelAds() = delete;
    // An empty game id fails (INVALID_ARGUMENT). `owner` guards the listener's lifetime.
    static void Initialize(const std::string& gameId, bool testMode, IParvelAdsInitializationListener* listener,
                           Component* owner);
    static bool isInitialized();
    // A placement loads only after a successful initialisation (else INITIALIZE_FAILED).
    // A placement id containing "Rewarded" (any case) is a rewarded video.
    static void Load(const std::string& placementId, IParvelAdsLoadListener* listener, Component* owner);
    static void Show(const std::string& placementId, IParvelAdsShowListener* listener, Component* owner);
    static bool IsRewardedPlacement(const std::string& placementId);
    // Forgets the initialisation and loaded placements (tests, a new runtime).
    static void Reset();
};

}  // namespace sp
