#pragma once
// The player's option "Show ads between screens" (Options panel, preference "adsbetween",
// on by default). Off stops interstitials and banners everywhere; rewarded ads stay,
// since the player asks for each of them.
namespace sp {

class AdsOption {
public:
    AdsOption() = delete;
    static constexpr const char* kKey = "adsbetween";
    static bool BetweenScreens();
    static void SetBetweenScreens(bool on);  // saved at once
};

}  // namespace sp
