#pragma once
// The overlay shown before an interstitial: it asks for one, shows the medium banner
// while it waits, and after 3 s shows the interstitial, hides itself and runs the
// stored continuation (Handler::AfterLoading). The waits run in real time, so a paused
// game (time scale 0) never leaves the overlay stuck on the screen.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace sp {

class Handler;

class LoadingAds : public Component {
public:
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr float kAfterShowSeconds = 0.1f;

    Ref<Handler> handler;
    bool Notify = false;
    bool SmallBanner = false;  // kept for the scene data; nothing reads it
    bool IsTimeScaled = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine run();
    CoroutineHandle running_;
};

}  // namespace sp
