/*
 * Keeps one surviving list of promotion links and fills it from the network. Awake settles which
 * instance stays and reads the preferences into fields that are still empty; Start then runs one
 * coroutine that fetches pictures, link texts and, if asked, the two backend texts, one request
 * after another. A failed text download leaves its field as it was, and done() turns true at the
 * end either way.
 */
#include "ads/cpManager.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "ads/PromoPicture.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/net/Http.h"
#include "engine/render/Texture2D.h"

namespace sp {

namespace {
std::string cpTrim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}
HttpOptions textOptions() {
    HttpOptions o;
    o.maxBytes = cpManager::kMaxTextBytes;
    o.timeoutSeconds = 8;
    return o;
}
}  // namespace

std::vector<Links> cpManager::ConfiguredLinks(const std::string& text) {
    std::vector<Links> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        part = cpTrim(part);
        if (part.empty()) continue;
        // Without a bar, find gives npos, so the whole entry becomes the text address and the
        // picture address stays empty.
        size_t bar = part.find('|');
        Links l;
        l.TextUrl = cpTrim(part.substr(0, bar));
        if (bar != std::string::npos) l.ImageUrl = cpTrim(part.substr(bar + 1));
        // Blank entries take no number: "a|b,,c" gives link0 and link1.
        l.name = "link" + std::to_string(out.size());
        out.push_back(std::move(l));
    }
    return out;
}

bool cpManager::ParseWholeNumber(const std::string& text, int& out) {
    std::string t = cpTrim(text);
    if (t.empty()) return false;
    int v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The number must fill the whole trimmed text: "12abc" stops at the a and fails, as does a
    // value too large for int. The caller's variable is written only on success.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    out = v;
    return true;
}

int cpManager::VersionNumber(const std::string& version) {
    int v = 0;
    // With no dot the whole text is tried, so "12" gives 12, while "v1.2" gives 0.
    return ParseWholeNumber(version.substr(0, version.find('.')), v) ? v : 0;
}

void cpManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    if (_links.empty()) _links = ConfiguredLinks(PlayerPrefs::GetString(kLinksKey, ""));
    if (AdsStatusLink.empty()) AdsStatusLink = PlayerPrefs::GetString(kAdsStatusKey, "");
    if (bannerAdLink.empty()) bannerAdLink = PlayerPrefs::GetString(kBannerKey, "");
}

void cpManager::Start() {
    // A duplicate that gave way in Awake must not fetch the list a second time.
    if (instance.get() != this) return;
    StartCoroutine(fetchAll());
}

Coroutine cpManager::fetchAll() {
    for (size_t i = 0; i < _links.size(); ++i) {
        HttpRequestPtr req = PromoPicture::Fetch(this, _links[i].ImageUrl, [this, i](std::shared_ptr<Texture2D> t) {
            if (i < _links.size()) _links[i].CpTexture = std::move(t);
        });
        // A null handle leaves nothing to wait for, so the loop goes straight to the next link.
        if (req) co_await Http::Wait(req);
    }
    for (size_t i = 0; i < _links.size(); ++i) {
        if (_links[i].TextUrl.empty()) continue;
        HttpRequestPtr req = Http::Get(_links[i].TextUrl, textOptions(), this, [this, i](HttpRequest& r) {
            if (r.succeeded() && i < _links.size()) _links[i].Link = cpTrim(r.text());
        });
        co_await Http::Wait(req);
    }
    if (isAdBackendCall) {
        if (!AdsStatusLink.empty()) {
            HttpRequestPtr req = Http::Get(AdsStatusLink, textOptions(), this, [this](HttpRequest& r) {
                if (!r.succeeded()) return;
                getAdsStatus = r.text();
                Debug::Log(getAdsStatus);
                // A text that does not parse leaves AdsVersionID at its earlier value, though
                // getAdsStatus already holds the new raw text.
                if (!ParseWholeNumber(getAdsStatus, AdsVersionID))
                    Debug::Log("Ads status: \"" + cpTrim(getAdsStatus) + "\" is not a whole number, ignored");
            });
            co_await Http::Wait(req);
        }
        if (!bannerAdLink.empty()) {
            HttpRequestPtr req = Http::Get(bannerAdLink, textOptions(), this, [this](HttpRequest& r) {
                if (!r.succeeded()) return;
                getBannerStatus = r.text();
                Debug::Log(getBannerStatus);
            });
            co_await Http::Wait(req);
        }
        // "1.2" is no whole number: the part before the first dot counts.
        versionID = VersionNumber(Application::version());
    }
    done_ = true;
}

}  // namespace sp
