#include "engine/net/HttpUrl.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>

namespace sp {

namespace {

constexpr size_t kMaxUrlLength = 8192;

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// The characters URL syntax allows unencoded (RFC 3986 unreserved, reserved and "%"):
// no spaces, controls, quotes, backslashes or bytes above ASCII.
bool urlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

// The scheme per RFC 3986: a letter, then letters, digits, "+", "-" or "."; lower-cased.
// Empty when the text does not start with one.
std::string schemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string s;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        s += char(std::tolower(c));
    }
    return s;
}

struct UrlHandle {
    CURLU* h = curl_url();
    ~UrlHandle() { curl_url_cleanup(h); }
    bool has(CURLUPart part) const {
        char* v = nullptr;
        CURLUcode rc = curl_url_get(h, part, &v, 0);
        bool present = rc == CURLUE_OK && v && *v;
        curl_free(v);
        return present;
    }
};

}  // namespace

bool HttpUrl::Check(const std::string& url, std::string* error) {
    if (error) error->clear();
    if (url.empty() || url.size() > kMaxUrlLength) return fail(error, "bad URL");
    for (unsigned char c : url)
        if (!urlChar(c)) return fail(error, "bad URL");
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return fail(error, "bad URL");
    if (scheme != "http" && scheme != "https") return fail(error, "not allowed");
    if (url.compare(scheme.size(), 3, "://") != 0) return fail(error, "bad URL");
    // curl would skip extra slashes and take the first path segment as the host.
    size_t authority = scheme.size() + 3;
    if (authority >= url.size() || std::strchr("/?#", url[authority])) return fail(error, "bad URL");

    UrlHandle u;
    if (!u.h) return fail(error, "bad URL");
    if (curl_url_set(u.h, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return fail(error, "bad URL");
    if (!u.has(CURLUPART_HOST)) return fail(error, "bad URL");
    // Credentials in an address would travel in clear and end up in logs.
    if (u.has(CURLUPART_USER) || u.has(CURLUPART_PASSWORD)) return fail(error, "bad URL");
    return true;
}

bool HttpUrl::IsHttps(const std::string& url) { return schemeOf(url) == "https"; }

std::string HttpUrl::ForLog(const std::string& url) {
    std::string out = url.substr(0, 300);
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) c = '?';
    }
    if (url.size() > 300) out += "...";
    return out;
}

}  // namespace sp
