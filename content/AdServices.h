#pragma once
// The game's ad and promotion objects, built by the scenes:
//   Ensure()            the persistent objects, once per runtime, by whichever scene comes
//                       first: "AdsManager" (AdmobAdsManager, enabled by AdsCallInvoke
//                       after a second, with its "LoadingAds" overlay), "Services"
//                       (ServiceManager, SharingService, CPPromotionService), "cpManager"
//                       and "IAS_Manager";
//   AddSceneController  a scene's "Admob" controller, on the house bridge to the manager;
//   AddFuelOffer        the driving screen's rewarded refuel: a button shown while the tank
//                       is low in free drive ("Low fuel - watch an ad: full tank");
//   BuildPromotions     the main menu's promotion panel content: the remote promotion
//                       buttons, the game's house promotions and the share button.
#include <functional>

namespace sp {

class AdmobController;
class Component;
class GameObject;
class Menu46;
class RectTransform;

class AdServices {
public:
    AdServices() = delete;
    static constexpr float kFuelOfferBelow = 0.25f;  // share of the tank

    static void Ensure();
    static AdmobController* AddSceneController();
    static GameObject* AddFuelOffer(Component* canvas);
    static void BuildPromotions(RectTransform* card, Menu46* menu);
    // The persistent objects' statics back to a fresh process (tests, several runtimes).
    static void ResetStatics();
};

}  // namespace sp
