#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/net/HttpModule.h"

namespace sp {

float HttpRequest::progress() const {
    if (succeeded()) return 1.0f;
    if (expected_ <= 0) return 0.0f;
    return std::min(1.0f, float(double(received_) / double(expected_)));
}

void HttpRequest::Abort() {
    aborted_ = true;
    // Drop what the callback captured now: it may hold game objects or this request.
    callback_ = nullptr;
    owner_ = nullptr;
    if (done_) return;
    if (module_) module_->cancel(*this);
    if (!done_) finish(0, "aborted");
}

void HttpRequest::finish(int status, std::string error, std::string body) {
    done_ = true;
    module_ = nullptr;
    status_ = status;
    error_ = std::move(error);
    // A failed answer's body (an error page, a cut-off picture) is never handed on.
    body_ = error_.empty() ? std::move(body) : std::string();
}

HttpCallback HttpRequest::takeCallback() {
    HttpCallback cb = std::move(callback_);
    callback_ = nullptr;
    bool ownerGone = hasOwner_ && !owner_;
    owner_ = nullptr;
    if (aborted_ || ownerGone) return {};
    return cb;
}

}  // namespace sp
