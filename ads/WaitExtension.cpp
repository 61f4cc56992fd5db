/*
 * Runs short timed jobs as coroutines on a component the caller supplies, and refuses with a
 * warning when that component is null. The file-local coroutines take their parameters by value,
 * because they outlive the call that started them. The internet check ends in one callback, which
 * comes from the HTTP request or, with no page set, from a one-frame wait.
 */
#include "ads/WaitExtension.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/net/Http.h"
#include "engine/ui/Slider.h"

namespace sp {

const char* ToString(ReachabilityStatus s) {
    switch (s) {
        case ReachabilityStatus::DISCONNECTED: return "DISCONNECTED";
        case ReachabilityStatus::NET_AND_LAN: return "NET_AND_LAN";
        case ReachabilityStatus::NET: return "NET";
        case ReachabilityStatus::LAN: return "LAN";
        case ReachabilityStatus::UNKNOWN: return "UNKNOWN";
    }
    // Reached for a value outside the named ones, which a cast can produce.
    return "UNKNOWN";
}

namespace {

Coroutine waitThen(float delay, std::function<void()> action) {
    co_await WaitForSecondsRealtime{delay};
    if (action) action();
}

Coroutine nextFrameThen(std::function<void()> action) {
    co_await NextFrame{};
    if (action) action();
}

Coroutine animate(Ref<Slider> slider, float target, float seconds, std::function<void()> done) {
    // With no slider the start equals the target; the loop still runs its full time, so done comes
    // as late as it would with one.
    float start = slider ? slider->value() : target;
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame{};
        elapsed += Time::deltaTime();
        // Capped because the last frame tends to overshoot: 4.01 s of a 4 s move would give 1.0025
        // and push the slider past its target.
        float k = std::min(1.0f, elapsed / seconds);
        if (slider) slider->SetValue(start + (target - start) * k);
    }
    // With zero or negative seconds the loop never runs, so this line alone moves the slider and
    // done follows without a frame's wait.
    if (slider) slider->SetValue(target);
    if (done) done();
}

}  // namespace

CoroutineHandle WaitExtension::Wait(Component* mono, float delay, std::function<void()> action) {
    if (!mono) {
        Debug::LogWarning("WaitExtension.Wait: no component to run the wait");
        return nullptr;
    }
    return mono->StartCoroutine(waitThen(delay, std::move(action)));
}

void WaitExtension::CheckInternet(Component* mono, std::function<void(ReachabilityStatus)> onReachabilityUpdated) {
    if (!mono) {
        Debug::LogWarning("WaitExtension.CheckInternet: no component to run the check");
        return;
    }
    std::string url = PlayerPrefs::GetString(kCheckPageKey, "");
    if (url.empty()) {
        // Nothing to ask: the check fails, a frame later like a request would.
        Debug::Log("CheckInternet: no check page configured (preference \"" + std::string(kCheckPageKey) +
                   "\"), reporting NET");
        mono->StartCoroutine(nextFrameThen([cb = std::move(onReachabilityUpdated)] {
            if (cb) cb(ReachabilityStatus::NET);
        }));
        return;
    }
    HttpOptions opts;
    opts.timeoutSeconds = kCheckTimeoutSeconds;
    opts.maxBytes = size_t(2) << 20;  // a public page: only its arrival matters
    Http::Get(url, opts, mono, [cb = std::move(onReachabilityUpdated)](HttpRequest& r) {
        if (!r.succeeded()) Debug::Log("CheckInternet: " + r.error());
        if (cb) cb(r.succeeded() ? ReachabilityStatus::LAN : ReachabilityStatus::NET);
    });
}

CoroutineHandle WaitExtension::AnimateSlider(Component* mono, Slider* slider, float target, float seconds,
                                             std::function<void()> onComplete) {
    if (!mono) {
        Debug::LogWarning("WaitExtension.AnimateSlider: no component to run the animation");
        return nullptr;
    }
    return mono->StartCoroutine(animate(Ref<Slider>(slider), target, seconds, std::move(onComplete)));
}

}  // namespace sp
