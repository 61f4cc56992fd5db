#pragma once
// The runtime's HTTP client: owns the transfers in flight and moves them on once per
// frame (BeginFrame), never blocking. Completion callbacks run there, on the main
// thread. Destroying the module (with its runtime) ends every transfer without calling
// any callback; the request objects stay valid and read as failed with "shut down".
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/net/HttpOptions.h"
#include "engine/net/HttpRequest.h"

namespace sp {

class HttpModule : public EngineModule {
public:
    HttpModule();
    ~HttpModule() override;
    HttpModule(const HttpModule&) = delete;
    HttpModule& operator=(const HttpModule&) = delete;

    // Early, so that answers are seen by this frame's Update and timed sequences.
    int order() const override { return ModuleOrder::Http; }
    void BeginFrame() override { Poll(); }

    // Starts a GET. Never calls `onDone` before returning: even a refused address ends
    // at the next poll. With an `owner`, the callback is skipped once it is destroyed.
    HttpRequestPtr Get(const std::string& url, const HttpOptions& options, HttpCallback onDone,
                       Component* owner = nullptr);
    // Advances every transfer and delivers finished requests; cheap when idle.
    void Poll();
    size_t activeCount() const;

    // "SkidPatrol/<version>", sent with every request.
    static std::string UserAgent();

private:
    friend class HttpRequest;
    void cancel(HttpRequest& request);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sp
