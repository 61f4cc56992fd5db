#pragma once
// Stand-in for the remote-configuration service with its anonymous sign-in. The
// configuration is one JSON document fetched from an address that is configuration
// (the preference "promo.remoteconfig", empty by default). A fetch completes with an
// origin, as the real service does:
//   Remote  the address answered (2xx, under the size cap): the text is the new config,
//           and it is kept as the cached copy (preference "promo.remoteconfig.cache");
//   Cached  the address failed, a cached copy exists: that copy;
//   Default no address, or it failed with nothing cached: an empty configuration.
#include <functional>
#include <string>

#include "engine/net/HttpRequest.h"

namespace sp {

class Component;

enum class ConfigOrigin { Default, Cached, Remote };
const char* ToString(ConfigOrigin o);

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    std::string json;  // the configuration as JSON text ("{}" by default)
};

class RemoteConfigService {
public:
    RemoteConfigService() = delete;
    static constexpr const char* kAddressKey = "promo.remoteconfig";
    static constexpr const char* kCacheKey = "promo.remoteconfig.cache";
    static constexpr size_t kMaxBytes = 64 * 1024;

    // Services and sign-in: nothing to reach in this build, both succeed at once.
    static void InitializeServices();
    static bool IsSignedIn();
    static void SignInAnonymously();

    // Completes on the main thread in a later frame; skipped when `owner` is gone.
    static HttpRequestPtr FetchConfigs(Component* owner, std::function<void(const ConfigResponse&)> onFetchCompleted);
};

}  // namespace sp
