#pragma once
// The ad unit ids of both networks, per ad kind and revenue tier (high, medium and low
// eCPM), and the second network's game and placement ids. All configuration: these are
// the house units of the stand-in kits (platform/ads), which serve the game's own ads.
#include <string>

namespace sp {

struct ADMobID {
    std::string ParvelId;
    std::string Parvel_Interstitial_ID;
    std::string Parvel_RewardedVideo;
    std::string AdmobAPPID;
    std::string Intersitial_High_Ecpm;
    std::string Intersitial_Medium_Ecpm;
    std::string Intersitial_Low_Ecpm;
    std::string Anchored_adaptive_banners_High_Ecpm;
    std::string Anchored_adaptive_banners_Medium_Ecpm;
    std::string Anchored_adaptive_banners_Low_Ecpm;
    std::string MediumBanner_High_Ecpm;
    std::string MediumBanner_Medium_Ecpm;
    std::string MediumBanner_low_Ecpm;
    std::string RewardedVideo_High_Ecpm;
    std::string RewardedVideo_Medium_Ecpm;
    std::string RewardedVideo_Low_Ecpm;
    std::string RewardedInt_High_Ecpm;
    std::string RewardedInt_Medium_Ecpm;
    std::string RewardedInt_Low_Ecpm;

    // The house units: "<prefix>int-high", "<prefix>banner-medium", "<prefix>rv-low"...,
    // and "<prefix>second" with the placements "Interstitial_Desktop" and "Rewarded_Desktop".
    static ADMobID House(const std::string& prefix = "");
};

}  // namespace sp
