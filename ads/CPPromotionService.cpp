/*
 * Signs in, fetches the remote configuration and, when a remote answer parses, replaces the
 * promotion list and downloads its icons. Start asks, OnFetchCompleted judges the answer, and the
 * downloadIcons coroutine fills CpTexture entry by entry. Buttons read the list through Promotion,
 * whose pointers last only until the list is replaced.
 */
#include "ads/CPPromotionService.h"

#include <memory>

#include "ads/PromoPicture.h"
#include "engine/core/Debug.h"
#include "engine/net/Http.h"
#include "engine/render/Texture2D.h"

namespace sp {

void CPPromotionService::Start() {
    // The stand-in service needs no connection to sign in; a real one would skip this
    // step offline, and the fetch below answers from its cache or defaults.
    RemoteConfigService::InitializeServices();
    if (!RemoteConfigService::IsSignedIn()) RemoteConfigService::SignInAnonymously();
    RemoteConfigService::FetchConfigs(this, [this](const ConfigResponse& r) { OnFetchCompleted(r); });
}

void CPPromotionService::OnFetchCompleted(const ConfigResponse& response) {
    fetched_ = true;
    switch (response.requestOrigin) {
        case ConfigOrigin::Default: Debug::Log("Default values will be returned"); return;
        case ConfigOrigin::Cached: Debug::Log("Cached values loaded"); return;
        case ConfigOrigin::Remote: break;
    }
    Debug::Log("Remote Values changed");
    Debug::Log("RemoteConfigService.Instance.appConfig fetched: " + response.json);
    // Parsing goes into a separate object, so a failure halfway leaves remoteConfig untouched.
    RemoteConfig parsed;
    std::string why;
    if (!RemoteConfig::Parse(response.json, parsed, &why)) {
        Debug::LogWarning("Promotion list: remote configuration ignored (" + why + "), the previous one stays");
        return;
    }
    remoteConfig = std::move(parsed);
    StartCoroutine(downloadIcons());
}

Coroutine CPPromotionService::downloadIcons() {
    iconsDone_ = false;
    for (size_t i = 0; i < remoteConfig.crossPromotion.cPromotion.size(); ++i) {
        std::string url = remoteConfig.crossPromotion.cPromotion[i].gameIconUrl;
        // The callback checks its index again because the list may have been replaced by a shorter
        // one while the picture was on its way.
        HttpRequestPtr req = PromoPicture::Fetch(this, url, [this, i](std::shared_ptr<Texture2D> tex) {
            if (i < remoteConfig.crossPromotion.cPromotion.size())
                remoteConfig.crossPromotion.cPromotion[i].CpTexture = std::move(tex);
        });
        // A null request has nothing to wait for, so the loop moves straight to the next icon.
        if (req) co_await Http::Wait(req);
    }
    iconsDone_ = true;
}

int CPPromotionService::GetAdsDelay() const {
    return remoteConfig.crossPromotion.cPromotion.empty() ? 30 : remoteConfig.crossPromotion.adsDelay;
}

CPromotion* CPPromotionService::Promotion(int index) {
    auto& list = remoteConfig.crossPromotion.cPromotion;
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

}  // namespace sp
