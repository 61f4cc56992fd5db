#pragma once
// Small timed operations run by a component (the sequence stops with it):
//   Wait           an action after some seconds of real time (ignores the time scale);
//   CheckInternet  whether the check page answers: LAN when it did, NET when not;
//   AnimateSlider  a slider's value moved to a target over some seconds, then a callback
//                  (the progress bars of the splash and of the menu's loading screen).
// The check page is configuration: the preference "internetcheckurl" (http: or https:),
// empty by default, in which case no request is made and the check reports NET.
#include <functional>

#include "ads/ReachabilityStatus.h"
#include "engine/core/Coroutine.h"

namespace sp {

class Component;
class Slider;

class WaitExtension {
public:
    WaitExtension() = delete;

    static constexpr const char* kCheckPageKey = "internetcheckurl";
    static constexpr float kCheckTimeoutSeconds = 8;

    // Null handle (and a log line) when there is no component to run it.
    static CoroutineHandle Wait(Component* mono, float delay, std::function<void()> action);
    static void CheckInternet(Component* mono, std::function<void(ReachabilityStatus)> onReachabilityUpdated);
    // Linear in scaled time from the slider's current value; a missing slider only waits.
    static CoroutineHandle AnimateSlider(Component* mono, Slider* slider, float target, float seconds,
                                         std::function<void()> onComplete);
};

}  // namespace sp
