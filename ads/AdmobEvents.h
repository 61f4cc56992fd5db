#pragma once
// One named event per step of the ad manager, handed to Admob_LogHelper::LogSender,
// which in this game sends nothing anywhere (a verbose log line at most).
#include <string>

namespace sp {

enum class AdmobEvents {
    LoadInterstitial_High_Ecpm,
    LoadInterstitial_Medium_Ecpm,
    LoadInterstitial_Low_Ecpm,
    LoadInterstitial_Parvel,
    Interstitial_NoInventory_High_Ecpm,
    Interstitial_NoInventory_Medium_Ecpm,
    Interstitial_NoInventory_Low_Ecpm,
    RewardedAdReward_H_ECPM,
    RewardedAdReward_M_ECPM,
    RewardedAdReward_L_ECPM,
};

struct Admob_LogHelper {
    static void LogSender(AdmobEvents e);
};

inline AdmobEvents LoadInterstitialEvent(int tier) {
    return tier == 0   ? AdmobEvents::LoadInterstitial_High_Ecpm
           : tier == 1 ? AdmobEvents::LoadInterstitial_Medium_Ecpm
                       : AdmobEvents::LoadInterstitial_Low_Ecpm;
}
inline AdmobEvents InterstitialNoInventoryEvent(int tier) {
    return tier == 0   ? AdmobEvents::Interstitial_NoInventory_High_Ecpm
           : tier == 1 ? AdmobEvents::Interstitial_NoInventory_Medium_Ecpm
                       : AdmobEvents::Interstitial_NoInventory_Low_Ecpm;
}

}  // namespace sp
