#pragma once
// The remote-configuration promotion list: fetched once per process from the remote
// configuration (platform/services, address from configuration, none by default), with
// the icons downloaded one at a time afterwards. Only a remote answer that reads as a
// configuration replaces the list; a default or cached answer, or one that does not
// parse, keeps what the game had. Until a list arrives the promotion buttons stay hidden.
#include <string>

#include "ads/IService.h"
#include "ads/RemoteConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "platform/services/RemoteConfigService.h"

namespace sp {

class CPPromotionService : public Component, public IService {
public:
    RemoteConfig remoteConfig;

    void Initialize() override {}
    void Start() override;

    // 30 when the promotion list is empty, else its adsDelay.
    int GetAdsDelay() const;
    // The promotion at `index`, or null.
    CPromotion* Promotion(int index);
    bool hasPromotions() const { return !remoteConfig.crossPromotion.cPromotion.empty(); }

    // What a finished fetch does (public for the tests).
    void OnFetchCompleted(const ConfigResponse& response);
    bool fetched() const { return fetched_; }
    bool iconsDone() const { return iconsDone_; }

private:
    Coroutine downloadIcons();
    bool fetched_ = false;
    bool iconsDone_ = false;
};

}  // namespace sp
