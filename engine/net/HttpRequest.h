#pragma once
// One HTTP GET, shared between the caller and the HTTP module. Everything here is read
// and changed on the main thread only: the module fills it in while polling.
//
//   HttpRequestPtr req = Http::Get(url);
//   ...
//   if (req->isDone() && req->succeeded()) use(req->text());
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace sp {

class Component;
class HttpModule;
class HttpRequest;
using HttpRequestPtr = std::shared_ptr<HttpRequest>;
// Called once on the main thread when the request ends, unless it was aborted first.
using HttpCallback = std::function<void(HttpRequest&)>;

class HttpRequest {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Done, with a 2xx answer whose body fit under the size cap.
    bool succeeded() const { return done_ && error_.empty(); }
    // HTTP code of the last answer; 0 when none arrived (bad URL, timeout, no network...).
    int status() const { return status_; }
    // Empty while running and on success; otherwise a short clear text such as "timeout",
    // "too large", "HTTP 404", "bad URL", "not allowed", "cannot connect", "aborted".
    const std::string& error() const { return error_; }
    // The body; empty unless the request succeeded.
    const std::string& text() const { return body_; }
    std::string_view bytes() const { return body_; }
    size_t bytesReceived() const { return received_; }
    // 0..1 from the announced length; 0 while the length is unknown, 1 on success.
    float progress() const;

    // Stops the transfer. The completion callback is never called after this, even
    // when the request had already ended and its callback was still pending. An
    // unfinished request ends with the error "aborted"; a finished one keeps its result.
    void Abort();
    bool aborted() const { return aborted_; }

private:
    friend class HttpModule;
    friend class Http;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    static HttpRequestPtr Make(std::string url) { return HttpRequestPtr(new HttpRequest(std::move(url))); }
    void finish(int status, std::string error, std::string body = {});
    // Takes the callback out if it may still run (not aborted, owner alive).
    HttpCallback takeCallback();

    std::string url_;
    bool done_ = false;
    bool aborted_ = false;
    int status_ = 0;
    std::string error_;
    std::string body_;
    size_t received_ = 0;
    long long expected_ = -1;  // announced Content-Length, -1 when unknown
    HttpCallback callback_;
    bool hasOwner_ = false;  // the callback belongs to a component
    Ref<Component> owner_;
    HttpModule* module_ = nullptr;  // set while the module still holds the transfer
};

}  // namespace sp
