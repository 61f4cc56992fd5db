#pragma once
// HTTP GET for game code, on the current runtime's HttpModule (made on first use).
//
//   Http::Get(url, {}, [](HttpRequest& r) { if (r.succeeded()) parse(r.text()); });
//
//   Coroutine Fetch() {
//       HttpRequestPtr req = Http::Get(url, HttpOptions{.timeoutSeconds = 5});
//       co_await Http::Wait(req);                      // or: co_await WaitUntil{[&] { return req->isDone(); }};
//       if (req->succeeded()) ...
//   }
//
// Addresses are built by the caller from configuration; anything but http: and https:
// is refused. The callback runs on the main thread at the start of a later frame.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/net/HttpOptions.h"
#include "engine/net/HttpRequest.h"

namespace sp {

class Component;

class Http {
public:
    static HttpRequestPtr Get(const std::string& url, HttpOptions options = {}, HttpCallback onDone = {});
    // The callback is skipped if `owner` has been destroyed by the time the request ends.
    static HttpRequestPtr Get(const std::string& url, HttpOptions options, Component* owner, HttpCallback onDone);

    // A wait for a timed sequence, over once the request is done (aborts included). It
    // keeps the request alive. Takes a named request only: a temporary in a co_await
    // expression is unsafe with our compiler (see Coroutine.h).
    static WaitUntil Wait(HttpRequestPtr& request);
    static WaitUntil Wait(HttpRequestPtr&& request) = delete;
};

}  // namespace sp
