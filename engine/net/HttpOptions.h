#pragma once
// Per-request settings of an HTTP GET. The defaults suit the game's small downloads.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace sp {

struct HttpOptions {
    // Hard limit for the whole transfer, redirects included. Always finite.
    float timeoutSeconds = 10;
    // Largest body accepted; a longer answer fails with "too large" as soon as it shows.
    size_t maxBytes = size_t(1) << 20;
    // Extra request headers (name, value). Names are HTTP tokens, values carry no CR/LF.
    std::vector<std::pair<std::string, std::string>> headers;
    // Limit for reaching the server; the total timeout still applies when shorter.
    float connectTimeoutSeconds = 5;
    // Redirects stay on the host the request was made to ("redirect to another host"
    // otherwise); a caller whose server sends it elsewhere on purpose says so here.
    bool redirectsMayLeaveHost = false;
};

}  // namespace sp
