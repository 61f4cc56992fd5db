/*
 * Turns ad calls into Verbose log lines through one shared formatter, Describe, and carries
 * nothing out; CallBool logs the same way and answers false.
 */
#include "platform/ads/NativeAdBridge.h"

#include "engine/core/Debug.h"

namespace sp {

NativeAdBridge::NativeAdBridge(std::string className) : className_(std::move(className)) {}

// Arguments are quoted but not escaped: method "show" with {"a", "b"} on class "X" gives
// X.show("a", "b").
std::string NativeAdBridge::Describe(const std::string& method, const std::vector<std::string>& args) const {
    std::string s = className_ + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += "\"" + args[i] + "\"";
    }
    return s + ")";
}

void NativeAdBridge::Call(const std::string& method, const std::vector<std::string>& args) {
    Debug::Write(LogLevel::Verbose, "NativeAdBridge: " + Describe(method, args) + " skipped, no ad plug-in here");
}

bool NativeAdBridge::CallBool(const std::string& method) {
    Debug::Write(LogLevel::Verbose, "NativeAdBridge: " + Describe(method, {}) + " -> false, no ad plug-in here");
    return false;
}

}  // namespace sp
