#pragma once
// The check every address passes before a request is made. Addresses come from the
// game's configuration, but they are still treated as untrusted text.
#include <string>

namespace sp {

struct HttpUrl {
    // True for an absolute http: or https: URL with a host, only the characters URL
    // syntax allows unencoded (no spaces, controls, quotes, backslashes, non-ASCII) and
    // no user name or password. Otherwise false, with
    // "bad URL" or, for any other scheme (file:, ftp:, javascript:...), "not allowed".
    static bool Check(const std::string& url, std::string* error = nullptr);
    // True when the URL's scheme is https (case-insensitive); used for redirect rules.
    static bool IsHttps(const std::string& url);
    // The URL with anything unprintable replaced, safe to put in a log line.
    static std::string ForLog(const std::string& url);
};

}  // namespace sp
