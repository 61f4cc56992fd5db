/*
 * Fetches a picture over HTTP and turns the answer into a texture. Fetch starts the request, and
 * its callback hands the finished request to Decode, which runs the cheap checks before the image
 * decoder. A refusal comes back as null plus a reason, which Fetch logs without calling `done`.
 */
#include "ads/PromoPicture.h"

#include "engine/core/Debug.h"
#include "engine/net/Http.h"
#include "engine/net/HttpUrl.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

namespace sp {

std::shared_ptr<Texture2D> PromoPicture::Decode(const HttpRequest& r, std::string* why) {
    auto fail = [why](std::string reason) -> std::shared_ptr<Texture2D> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (!r.succeeded()) return fail(r.error().empty() ? "not finished" : r.error());
    // A 404 with a body is refused here, so an error page never reaches the decoder.
    if (r.status() < 200 || r.status() > 299) return fail("HTTP " + std::to_string(r.status()));
    if (r.bytes().size() > kMaxBytes) return fail("too large");
    ImageLimits limits;
    limits.maxWidth = limits.maxHeight = kMaxSide;
    // Widened before multiplying, so the product is computed in 64 bits: 1024 * 1024 = 1048576
    // pixels.
    limits.maxPixels = int64_t(kMaxSide) * kMaxSide;
    limits.maxEncodedBytes = kMaxBytes;
    auto tex = std::make_shared<Texture2D>(2, 2, false);
    if (!tex->LoadImage(r.bytes(), limits)) return fail("not a picture the game can read");
    tex->name = "promo";
    return tex;
}

HttpRequestPtr PromoPicture::Fetch(Component* owner, const std::string& url,
                                   std::function<void(std::shared_ptr<Texture2D>)> done) {
    if (url.empty()) return nullptr;
    HttpOptions o;
    // The same limit as in Decode, given to the request as well so that it applies to the download
    // itself.
    o.maxBytes = kMaxBytes;
    o.timeoutSeconds = 10;
    return Http::Get(url, o, owner, [cb = std::move(done)](HttpRequest& r) {
        std::string why;
        std::shared_ptr<Texture2D> tex = Decode(r, &why);
        if (!tex) {
            Debug::Log("Promotion picture " + HttpUrl::ForLog(r.url()) + " skipped: " + why);
            return;
        }
        if (cb) cb(std::move(tex));
    });
}

}  // namespace sp
