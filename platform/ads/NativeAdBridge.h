#pragma once
// Stand-in for the native ad plug-in that the older ad call sites talk to. A bridge
// object names the plug-in class it would be made from and forwards calls to it by
// method name. This desktop build has no such plug-in: every call is written to the
// log at debug level and does nothing, and every question is answered "no" (no ad is
// loaded, no small banner is up). A real bridge, or a test double, overrides the
// virtual calls.
#include <string>
#include <vector>

namespace sp {

class NativeAdBridge {
public:
    explicit NativeAdBridge(std::string className);
    virtual ~NativeAdBridge() = default;
    NativeAdBridge(const NativeAdBridge&) = delete;
    NativeAdBridge& operator=(const NativeAdBridge&) = delete;

    const std::string& className() const { return className_; }
    // Whether a plug-in stands behind the bridge. The stand-in answers false.
    virtual bool available() const { return false; }

    // A call without an answer ("showAd", "initBanner" with its arguments...).
    virtual void Call(const std::string& method, const std::vector<std::string>& args = {});
    // A yes/no question ("isInterstitialLoaded", "isAdMini").
    virtual bool CallBool(const std::string& method);

    // "className.method(a, b)" as the log shows it.
    std::string Describe(const std::string& method, const std::vector<std::string>& args) const;

private:
    std::string className_;
};

}  // namespace sp
