#pragma once
// The native bridge of the older ad controller ("Admob") on this desktop build: there is
// no plug-in, so its calls go to the tiered ad manager and its house networks instead
// (interstitial: load, is-loaded, show; banner: show, hide, reload). The manager is found
// by a scene search at each call; without one every call does nothing and "is loaded"
// answers false, so no screen waits for an ad that cannot come.
#include "platform/ads/NativeAdBridge.h"

namespace sp {

class Handler;

class HouseAdBridge : public NativeAdBridge {
public:
    HouseAdBridge();
    bool available() const override;
    void Call(const std::string& method, const std::vector<std::string>& args = {}) override;
    bool CallBool(const std::string& method) override;

    static Handler* Manager();
};

}  // namespace sp
