/*
 * Fetches a JSON configuration over HTTP and hands it to a callback together with its origin. A
 * successful download is kept in the preferences, and a later failed request answers with that
 * copy. With no address set, the same fallback arrives through a one-frame coroutine instead of a
 * request.
 */
#include "platform/services/RemoteConfigService.h"

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "engine/net/Http.h"
#include "engine/net/HttpUrl.h"

namespace sp {

namespace {
bool signedIn = false;  // the service's own session, per process like a real one

// The callback is taken by value so it lives in the coroutine across the suspension.
Coroutine nextFrame(std::function<void()> fn) {
    co_await NextFrame{};
    if (fn) fn();
}

// A stored copy is used even when no address is set; an empty one counts as none and gives "{}".
ConfigResponse fallback() {
    ConfigResponse r;
    std::string cached = PlayerPrefs::GetString(RemoteConfigService::kCacheKey, "");
    if (!cached.empty()) {
        r.requestOrigin = ConfigOrigin::Cached;
        r.json = cached;
    } else {
        r.json = "{}";
    }
    return r;
}
}  // namespace

const char* ToString(ConfigOrigin o) {
    switch (o) {
        case ConfigOrigin::Default: return "Default";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Remote: return "Remote";
    }
    return "Default";
}

void RemoteConfigService::InitializeServices() {}
bool RemoteConfigService::IsSignedIn() { return signedIn; }
void RemoteConfigService::SignInAnonymously() { signedIn = true; }

HttpRequestPtr RemoteConfigService::FetchConfigs(Component* owner,
                                                 std::function<void(const ConfigResponse&)> onFetchCompleted) {
    std::string url = PlayerPrefs::GetString(kAddressKey, "");
    if (url.empty()) {
        // The owner runs the coroutine, so with a null owner the callback is not called.
        if (owner)
            owner->StartCoroutine(nextFrame([cb = std::move(onFetchCompleted)] {
                if (cb) cb(fallback());
            }));
        return nullptr;
    }
    HttpOptions o;
    o.maxBytes = kMaxBytes;
    o.timeoutSeconds = 8;
    return Http::Get(url, o, owner, [cb = std::move(onFetchCompleted)](HttpRequest& r) {
        if (!r.succeeded()) {
            Debug::Log("Remote config: " + HttpUrl::ForLog(r.url()) + " failed: " + r.error());
            if (cb) cb(fallback());
            return;
        }
        ConfigResponse resp{ConfigOrigin::Remote, r.text()};
        // Stored before the callback runs, so the callback already finds the new text in the
        // preferences.
        PlayerPrefs::SetString(RemoteConfigService::kCacheKey, r.text());
        if (cb) cb(resp);
    });
}

}  // namespace sp
