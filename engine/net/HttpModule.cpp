/*
 * Runs HTTP GETs on one curl multi handle that Poll moves forward without blocking. Get checks the
 * address and options, wraps a configured easy handle in a Transfer and puts it in the active
 * list, while a refused request goes straight to the finished list. Poll lets curl work, during
 * which onHeader and onWrite may stop a transfer and note why; it then turns ended transfers into
 * results, moves them to the finished list and runs the callbacks last. A Transfer with curl
 * resources must pass through Impl::release before it is dropped, because its destructor frees
 * none of them.
 */
#include "engine/net/HttpModule.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/net/HttpUrl.h"

namespace sp {

namespace {

constexpr float kDefaultTimeout = 10;
constexpr float kDefaultConnectTimeout = 5;
constexpr float kMaxTimeout = 300;
// 1 MiB (1,048,576 bytes), used when the caller passes a cap of 0; larger requests are clamped to
// the 256 MiB below.
constexpr size_t kDefaultMaxBytes = size_t(1) << 20;
constexpr size_t kMaxBytesLimit = size_t(256) << 20;
// A long because curl_easy_setopt is variadic and reads this option as one; an int could be read
// wrongly.
constexpr long kMaxRedirects = 3;

// curl's process-wide setup has to come before its other calls, so the first module constructed
// runs it and later ones skip it.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Why a transfer was stopped from inside curl's write callback.
enum class Stop { None, TooLarge, BadStatus, OffHost };

// Lives on the heap because curl keeps its address for both callbacks and for errbuf; it must not
// move while the easy handle exists, even when the active vector grows.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequestPtr request;
    std::string body;
    size_t maxBytes = kDefaultMaxBytes;
    Stop stop = Stop::None;
    std::string host;  // the host the request was made to; redirects stay on it
    bool stayOnHost = true;
    long lastStatus = 0;  // status of the answer whose headers are arriving
    char errbuf[CURL_ERROR_SIZE] = {};
};

#ifdef CURL_WRITEFUNC_ERROR
// Any return other than the number of bytes offered makes curl end the transfer; this value says
// so explicitly where curl defines it.
constexpr size_t kWriteStop = CURL_WRITEFUNC_ERROR;
#else
constexpr size_t kWriteStop = 0;
#endif

// Called by curl during Poll, possibly many times per body. Returning len asks for more; returning
// kWriteStop ends the transfer, and the reason left in stop tells Poll which error to report.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * count;
    // Bodies of error answers are not wanted: stop at their first byte.
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || code > 299) {
        t->stop = Stop::BadStatus;
        return kWriteStop;
    }
    // The cap holds even without (or against) the announced Content-Length.
    if (len > t->maxBytes - t->body.size()) {
        t->stop = Stop::TooLarge;
        return kWriteStop;
    }
    t->body.append(data, len);
    return len;
}

// The host part of `url` (resolved against `base` when relative), lower case; empty when
// it cannot be worked out.
std::string hostOf(const std::string& url, const std::string& base = {}, std::string* scheme = nullptr) {
    std::string host;
    CURLU* u = curl_url();
    if (!u) return host;
    bool ok = true;
    if (!base.empty()) ok = curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK;
    auto part = [&](CURLUPart which) {
        std::string out;
        char* text = nullptr;
        if (curl_url_get(u, which, &text, 0) == CURLUE_OK && text) {
            out = text;
            curl_free(text);
        }
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    // The flag lets curl parse schemes it does not support, so the caller learns the scheme
    // instead of getting a plain failure. The port is not part of the result, so two ports on one
    // name compare equal.
    if (ok && curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        host = part(CURLUPART_HOST);
        if (scheme) *scheme = part(CURLUPART_SCHEME);
    }
    curl_url_cleanup(u);
    return host;
}

// Sees every header line before curl acts on it: a redirect whose Location leaves the
// requested host ends the transfer before curl follows it.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * count;
    std::string_view line(data, len);
    // Each answer in a redirect chain starts with its own status line, so lastStatus is replaced
    // every time. "HTTP/1.1 302 Found" has its first space at 8, and the three characters after it
    // give 302; a line without a space gives 0, which makes later Location lines ignored.
    if (line.size() > 5 && line.substr(0, 5) == "HTTP/") {
        size_t sp = line.find(' ');
        t->lastStatus = sp == std::string_view::npos ? 0 : std::atol(std::string(line.substr(sp + 1, 3)).c_str());
        return len;
    }
    if (!t->stayOnHost || t->lastStatus < 300 || t->lastStatus > 399 || line.size() < 9) return len;
    // "location:" is nine characters long, which the size test above guarantees are there. Header
    // names ignore case, hence the lowering.
    std::string name(line.substr(0, 9));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name != "location:") return len;
    std::string where(line.substr(9));
    while (!where.empty() && (where.back() == '\r' || where.back() == '\n' || where.back() == ' ')) where.pop_back();
    size_t start = where.find_first_not_of(" \t");
    where = start == std::string::npos ? std::string() : where.substr(start);
    if (where.empty()) return len;
    char* current = nullptr;
    // The URL of the current hop, not of the original request, is the right base for a relative
    // Location after an earlier redirect.
    curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &current);
    std::string scheme;
    // A Location that cannot be parsed leaves both host and scheme empty. Since t->host is never
    // empty here, the test below then stops the transfer as well.
    std::string host = hostOf(where, current ? current : "", &scheme);
    // Other schemes are curl's to refuse ("not allowed"); http and https must stay on the host.
    if ((scheme == "http" || scheme == "https" || scheme.empty()) && host != t->host) {
        t->stop = Stop::OffHost;
        return 0;  // ends the transfer: nothing is fetched from the other host
    }
    return len;
}

// Turns curl's result into the short text callers see. Poll asks here after its own stop reasons
// and the HTTP status have been considered. CURLE_FILESIZE_EXCEEDED arises when the announced
// length is over the cap, and shares its text with the stop made in onWrite.
const char* errorFor(CURLcode rc) {
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT: return "timeout";
        case CURLE_FILESIZE_EXCEEDED: return "too large";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "cannot resolve host";
        case CURLE_COULDNT_CONNECT: return "cannot connect";
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL: return "not allowed";  // a redirect to another scheme
        case CURLE_URL_MALFORMAT: return "bad URL";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return "certificate not trusted";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER: return "TLS error";
        case CURLE_GOT_NOTHING: return "empty answer";
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return "bad answer";
        case CURLE_PARTIAL_FILE: return "answer cut short";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: return "connection lost";
        default: return "network error";
    }
}

// Takes an unsigned char because std::isalnum is undefined for negative values. The colon is not
// in the set, so a name cannot contain the separator.
bool isTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    for (char s : std::string_view("!#$%&'*+-.^_`|~"))
        if (c == static_cast<unsigned char>(s)) return true;
    return false;
}

// Header names are tokens; values may hold anything printable but never end the line.
bool validHeader(const std::string& name, const std::string& value) {
    if (name.empty() || name.size() > 256 || value.size() > 8192) return false;
    for (unsigned char c : name)
        if (!isTokenChar(c)) return false;
    // CR and LF are below 0x20, so a value cannot start a second header line. Tab is allowed, and
    // so are bytes from 0x80 up.
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    return true;
}

// Zero, negative, NaN and infinite values take the fallback, while a finite value that is too
// large is clamped: 1000 becomes 300.
float sanitizeSeconds(float s, float fallback, const char* what) {
    if (std::isfinite(s) && s > 0 && s <= kMaxTimeout) return s;
    float use = (std::isfinite(s) && s > kMaxTimeout) ? kMaxTimeout : fallback;
    Debug::LogWarning(std::string("http: ") + what + " out of range, using " + std::to_string(int(use)) + " s");
    return use;
}

}  // namespace

struct HttpModule::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<HttpRequestPtr> finished;  // ended, callback due at the next delivery
    bool polling = false;

    // Takes a transfer off the multi handle and frees curl's side of it.
    void release(Transfer& t) {
        // The easy handle leaves the multi handle before it is freed, as curl requires, and the
        // header list goes last because curl uses it without copying. Removing a handle that was
        // never added does no harm, so Get can call this on its failure paths. Clearing the
        // pointers makes a second call do nothing.
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }
};

// Without a multi handle the module still works as a delivery queue: Get refuses with "network
// error", and Poll delivers those refusals without touching curl.
HttpModule::HttpModule() : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Debug::LogError("http: cannot start the HTTP client; every request will fail");
}

HttpModule::~HttpModule() {
    // Callbacks may point at objects the runtime has already destroyed: never call them.
    for (auto& t : impl_->active) {
        // finish also clears module_, so an Abort made later by a holder of the request does not
        // reach this destroyed module.
        HttpRequestPtr req = t->request;
        impl_->release(*t);
        req->callback_ = nullptr;
        req->owner_ = nullptr;
        req->finish(0, "shut down");
    }
    impl_->active.clear();
    for (auto& r : impl_->finished) {
        r->callback_ = nullptr;
        r->owner_ = nullptr;
    }
    impl_->finished.clear();
    // Comes last, once every easy handle has been removed from it.
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::string HttpModule::UserAgent() { return "SkidPatrol/" + Application::version(); }

// Leaves out requests that were refused or have ended but still wait for their callback.
size_t HttpModule::activeCount() const { return impl_->active.size(); }

// The returned request is never null. A refused one is already done when it is returned, yet its
// callback waits for Poll.
HttpRequestPtr HttpModule::Get(const std::string& url, const HttpOptions& options, HttpCallback onDone,
                               Component* owner) {
    HttpRequestPtr req = HttpRequest::Make(url);
    req->callback_ = std::move(onDone);
    if (owner) {
        // Kept beside owner_ because a null owner_ alone cannot tell a destroyed owner from a
        // request that never had one.
        req->hasOwner_ = true;
        req->owner_ = owner;
    }
    auto refuse = [&](const std::string& error) {
        Debug::LogWarning("http: refused GET " + HttpUrl::ForLog(url) + ": " + error);
        req->finish(0, error);
        impl_->finished.push_back(req);
        return req;
    };

    std::string why;
    if (!HttpUrl::Check(url, &why)) return refuse(why);
    for (auto& [name, value] : options.headers)
        if (!validHeader(name, value)) return refuse("bad header");
    if (!impl_->multi) return refuse("network error");

    float timeout = sanitizeSeconds(options.timeoutSeconds, kDefaultTimeout, "timeout");
    float connect = sanitizeSeconds(options.connectTimeoutSeconds, kDefaultConnectTimeout, "connect timeout");
    // Connecting is part of the total time: a 5 s connect limit with a 3 s timeout becomes 3 s.
    connect = std::min(connect, timeout);
    size_t maxBytes = options.maxBytes;
    if (maxBytes == 0 || maxBytes > kMaxBytesLimit) {
        maxBytes = maxBytes == 0 ? kDefaultMaxBytes : kMaxBytesLimit;
        Debug::LogWarning("http: size cap out of range, using " + std::to_string(maxBytes) + " bytes");
    }

    auto t = std::make_unique<Transfer>();
    t->request = req;
    t->maxBytes = maxBytes;
    t->easy = curl_easy_init();
    if (!t->easy) return refuse("network error");
    for (auto& [name, value] : options.headers) {
        // curl reads "Name;" as a header with an empty value, while "Name:" would remove the
        // header instead.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // A failed append returns null and leaves the old list intact, so t->headers keeps it for
        // release to free.
        curl_slist* grown = curl_slist_append(t->headers, line.c_str());
        if (!grown) {
            impl_->release(*t);
            return refuse("network error");
        }
        t->headers = grown;
    }

    CURL* e = t->easy;
    const bool https = HttpUrl::IsHttps(url);
    // onHeader compares redirect targets with this, so an empty host is refused before the
    // transfer starts.
    t->host = hostOf(url);
    t->stayOnHost = !options.redirectsMayLeaveHost;
    if (t->host.empty()) {
        impl_->release(*t);
        return refuse("bad URL");
    }
    bool ok = true;
    // Each option is still set after a failure; ok merely remembers that one failed and is tested
    // once below. curl copies string options, so the temporary from UserAgent() may die right
    // away.
    auto set = [&](CURLcode rc) { ok = ok && rc == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
#if LIBCURL_VERSION_NUM >= 0x075500
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    // Never let a redirect leave TLS once the request started on it.
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https"));
#else
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS,
                         https ? long(CURLPROTO_HTTPS) : long(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
#endif
    set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(timeout * 1000)));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(connect * 1000)));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent().c_str()));
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes)));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get()));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onWrite));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()));
    set(curl_easy_setopt(e, CURLOPT_PRIVATE, t.get()));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf));
    if (t->headers) set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers));
#if LIBCURL_VERSION_NUM >= 0x075700
    // Aborting during a name lookup must not wait for the resolver thread.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    // Adding the handle only queues it; the transfer proceeds in later calls to Poll.
    if (!ok || curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        impl_->release(*t);
        return refuse("network error");
    }
    // Set only once curl has accepted the transfer, so that Abort knows there is something to
    // cancel.
    req->module_ = this;
    impl_->active.push_back(std::move(t));
    return req;
}

// Called by HttpRequest::Abort, which has dropped the callback beforehand and marks the request
// "aborted" afterwards. An unknown request is ignored.
void HttpModule::cancel(HttpRequest& request) {
    auto& active = impl_->active;
    auto it = std::find_if(active.begin(), active.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request.get() == &request; });
    if (it == active.end()) return;
    std::unique_ptr<Transfer> t = std::move(*it);
    active.erase(it);
    impl_->release(*t);
    request.module_ = nullptr;
}

void HttpModule::Poll() {
    Impl& m = *impl_;
    if (m.polling) return;  // a callback ticking the runtime again
    m.polling = true;
    // With nothing in flight curl is skipped, but refused requests are still delivered below.
    if (!m.active.empty()) {
        int running = 0;
        curl_multi_perform(m.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;  // msg dies with the handle's removal
            CURLcode rc = msg->data.result;
            auto it = std::find_if(m.active.begin(), m.active.end(),
                                   [&](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
            if (it == m.active.end()) continue;
            std::unique_ptr<Transfer> t = std::move(*it);
            m.active.erase(it);

            // Must be read before release frees the easy handle.
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            std::string error;
            // Our own stops come first, since curl reports them as a general write failure. A 404
            // with a body is stopped in onWrite, one without ends with CURLE_OK, and both read
            // "HTTP 404".
            if (t->stop == Stop::TooLarge) error = "too large";
            else if (t->stop == Stop::OffHost) error = "redirect to another host";
            else if (t->stop == Stop::BadStatus || (rc == CURLE_OK && (code < 200 || code > 299)))
                error = "HTTP " + std::to_string(code);
            else if (rc == CURLE_UNSUPPORTED_PROTOCOL && (code < 300 || code > 399))
                error = "bad answer";  // not a refused redirect: an HTTP/0.9 or garbled reply
            else if (rc != CURLE_OK) error = errorFor(rc);
            // curl's own text, for the log; our deliberate stops already say it all.
            std::string detail = t->stop == Stop::None ? t->errbuf : "";
            m.release(*t);
            HttpRequestPtr req = t->request;
            // Taken before the body is moved out. finish discards the body when there is an error,
            // but this count stays.
            req->received_ = t->body.size();
            req->finish(int(code), error, std::move(t->body));
            if (!error.empty())
                Debug::Log("http: GET " + HttpUrl::ForLog(req->url()) + " failed: " + error +
                           (detail.empty() ? "" : " (" + detail + ")"));
            m.finished.push_back(std::move(req));
        }
        // Feeds progress(): 256 bytes of an announced 1024 give 0.25, and an unknown length stays
        // at -1, which gives 0.
        for (auto& t : m.active) {
            t->request->received_ = t->body.size();
            curl_off_t length = -1;
            if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
                t->request->expected_ = length;
        }
    }

    // Delivered after the bookkeeping so that a callback may start or abort requests.
    std::vector<HttpRequestPtr> ready;
    // Swapping empties the list first, so a request refused inside a callback waits for the next
    // Poll instead of changing the vector being walked.
    ready.swap(m.finished);
    for (auto& r : ready) {
        // Checked just before each call, so a callback that aborts a later request in this batch,
        // or destroys its owner, still prevents that callback.
        HttpCallback cb = r->takeCallback();
        if (!cb) continue;
        // An exception let through would lose the remaining callbacks and leave polling set,
        // making every later Poll return at once.
        try {
            cb(*r);
        } catch (const std::exception& ex) {
            Debug::LogError("http: completion callback for " + HttpUrl::ForLog(r->url()) + " threw: " + ex.what());
        } catch (...) {
            Debug::LogError("http: completion callback for " + HttpUrl::ForLog(r->url()) + " threw");
        }
    }
    m.polling = false;
}

}  // namespace sp
