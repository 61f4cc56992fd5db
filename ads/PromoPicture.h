#pragma once
// Downloads one promotion picture. Downloaded bytes are untrusted: the answer must be a
// 2xx of at most kMaxBytes and decode as a PNG or JPEG of at most kMaxSide pixels a side;
// anything else is a log line and no picture (the caller keeps what it had).
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace sp {

class Component;
class Texture2D;

class PromoPicture {
public:
    PromoPicture() = delete;
    static constexpr size_t kMaxBytes = 512 * 1024;
    static constexpr int kMaxSide = 1024;

    // `done` runs on success only, on the main thread, while `owner` exists. An empty
    // address fetches nothing and returns null.
    static HttpRequestPtr Fetch(Component* owner, const std::string& url,
                                std::function<void(std::shared_ptr<Texture2D>)> done);
    // The check itself: a picture from a finished request, or null with the reason.
    static std::shared_ptr<Texture2D> Decode(const HttpRequest& r, std::string* why = nullptr);
};

}  // namespace sp
