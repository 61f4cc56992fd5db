#include "engine/net/Http.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpModule.h"
#include "engine/net/HttpUrl.h"

namespace sp {

namespace {

HttpModule* moduleOf(Runtime& rt) {
    if (auto* m = rt.module<HttpModule>()) return m;
    return rt.AddModule(std::make_unique<HttpModule>());
}

}  // namespace

HttpRequestPtr Http::Get(const std::string& url, HttpOptions options, HttpCallback onDone) {
    return Get(url, std::move(options), nullptr, std::move(onDone));
}

HttpRequestPtr Http::Get(const std::string& url, HttpOptions options, Component* owner, HttpCallback onDone) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) {
        // Nothing would ever poll it: fail now, and no callback (there is no frame to run it in).
        Debug::LogError("http: GET " + HttpUrl::ForLog(url) + " with no runtime running");
        HttpRequestPtr req = HttpRequest::Make(url);
        req->finish(0, "no runtime");
        return req;
    }
    return moduleOf(*rt)->Get(url, options, std::move(onDone), owner);
}

WaitUntil Http::Wait(HttpRequestPtr& request) {
    // Named so that WaitUntil copies it; the copy owns a reference to the request.
    auto done = [req = request] { return !req || req->isDone(); };
    return WaitUntil(done);
}

}  // namespace sp
