/*
 * Builds the ad and promotion objects by code and wires them to each other. Ensure() makes the
 * long-lived ones once; the other builders add a controller or UI to whichever scene calls them.
 * Buttons reach their targets through Ref handles. The fuel offer is a small loop: its component
 * watches the tank and shows the button, the button asks AdInterstitial for a rewarded ad, and
 * AdInterstitial reports back through onRefuelled. BuildPromotions() lays out two sets of tiles
 * and hands both groups to the menu.
 */
#include "content/AdServices.h"

#include <memory>
#include <string>

#include "ads/AdInterstitial.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobController.h"
#include "ads/AdsCallInvoke.h"
#include "ads/CPPromotionService.h"
#include "ads/CrossPromotionAd.h"
#include "ads/HouseAdBridge.h"
#include "ads/IAS_Manager.h"
#include "ads/LoadCrossPromotion.h"
#include "ads/LoadingAds.h"
#include "ads/ServiceManager.h"
#include "ads/SharingService.h"
#include "ads/cpManager.h"
#include "content/UiKit.h"
#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/Menu46.h"
#include "platform/ads/HouseAdKit.h"
#include "vehicle/ToolBoard.h"

namespace sp {

using namespace ui;

namespace {

const Color kPanel{0.06f, 0.08f, 0.13f, 0.96f};

// The overlay before an interstitial: a dim and a line of text over the game.
LoadingAds* buildOverlay(GameObject* manager, Handler* handler) {
    Canvas* canvas = Canvas::Create("LoadingAds", manager->transform());
    canvas->sortingOrder = 28000;
    canvas->screenMatch = CanvasScreenMatch::Expand;
    dim(canvas, Color(0.0f, 0.0f, 0.03f, 0.80f));
    Text* t = label(canvas, "Text", "Loading the ad...", 24, kGrey, TextAnchor::MiddleCenter);
    place(t, {0.5f, 0.5f}, {0, 40}, {500, 40}, {0.5f, 0.5f});
    LoadingAds* l = canvas->gameObject()->AddComponent<LoadingAds>();
    // The manager passes itself in as the handler, so the overlay knows its owner from the start.
    l->handler = handler;
    // Built hidden, so nothing covers the game until the overlay is activated through the
    // manager's Loading pointer.
    canvas->gameObject()->SetActive(false);
    return l;
}

// The driving screen's offer of a full tank for a rewarded ad, while the tank is low.
class FuelOffer : public Component {
public:
    Ref<GameObject> button;
    Ref<Text> message;
    Ref<AdInterstitial> ads;
    // Seconds the thank-you text still has to stay; 0 or less means no countdown is running.
    float messageLeft = 0;

    void Update() override {
        // Counts in unscaled time, so a changed time scale does not stretch the message. From 2.5
        // at 60 frames a second it runs out after about 150 updates, and the text is then hidden
        // once.
        if (messageLeft > 0) {
            messageLeft -= Time::unscaledDeltaTime();
            if (messageLeft <= 0)
                if (Text* m = message.get()) m->gameObject()->SetActive(false);
        }
        // Worked out afresh each frame and false by default, so leaving free drive or starting a
        // mission hides the button without any extra event.
        bool want = false;
        if (Config::Step == Config::stepInGame && Config::MissionStep == Config::mstepNone) {
            // The search runs only in free drive and only while no board is held; after that the
            // found one is reused.
            if (!board_) board_ = FindObjectOfType<ToolBoard>();
            AdInterstitial* a = ads.get();
            AdmobAdsManager* m = a ? a->manager() : nullptr;
            // The comparison is strict: a tank at 0.24 can bring the button up, one at exactly
            // 0.25 cannot. The button also waits for a loaded rewarded ad, so it is not offered
            // with nothing to play.
            want = board_ && board_->FillFuelCL < AdServices::kFuelOfferBelow && m && m->IsRewardedAdReady();
        }
        // SetActive is called only on a change, not every frame.
        if (GameObject* b = button.get())
            if (b->activeSelf() != want) b->SetActive(want);
    }
    // Called through AdInterstitial's onRefuelled. A second call while the text is up simply
    // restarts the 2.5 seconds.
    void Refuelled() {
        if (Text* m = message.get()) {
            m->gameObject()->SetActive(true);
            messageLeft = 2.5f;
        }
    }

private:
    Ref<ToolBoard> board_;
};

}  // namespace

// Clears pointers only and destroys no objects. Ensure() does not look at these statics: it
// decides by searching the current runtime.
void AdServices::ResetStatics() {
    AdmobAdsManager::ResetStatics();
    ServiceManager::Sharing = nullptr;
    ServiceManager::cpPromotionService = nullptr;
    cpManager::instance = nullptr;
    IAS_Manager::Instance = nullptr;
}

void AdServices::Ensure() {
    Runtime& rt = Runtime::Current();
    // The manager stands for the whole set: if it is found, none of the other objects is checked
    // or rebuilt.
    if (rt.FindObjectOfType<AdmobAdsManager>(true)) return;
    GameObject* go = GameObject::Create("AdsManager");
    DontDestroyOnLoad(go);  // kept across scenes from the first one on
    AdmobAdsManager* m = go->AddComponent<AdmobAdsManager>();
    m->SetEnabled(false);  // AdsCallInvoke starts it a moment after the first screen
    go->AddComponent<AdsCallInvoke>()->delayInTime = 1.0f;
    // The overlay hangs under the manager's own object, so it is kept across scene changes
    // together with it.
    m->Loading = buildOverlay(go, m);
    HouseAdKit::Get();

    GameObject* services = GameObject::Create("Services");
    DontDestroyOnLoad(services);
    services->AddComponent<SharingService>();
    services->AddComponent<CPPromotionService>();
    services->AddComponent<ServiceManager>();

    GameObject* links = GameObject::Create("cpManager");
    links->AddComponent<cpManager>();
    GameObject* ias = GameObject::Create("IAS_Manager");
    DontDestroyOnLoad(ias);
    ias->AddComponent<IAS_Manager>();
}

// Unlike Ensure(), this has no guard: each call makes another controller with its own bridge.
AdmobController* AdServices::AddSceneController() {
    AdmobController* c = GameObject::Create("Admob")->AddComponent<AdmobController>();
    c->jo = std::make_shared<HouseAdBridge>();
    return c;
}

GameObject* AdServices::AddFuelOffer(Component* canvas) {
    Kit kit = makeKit("fueloffer");
    RectTransform* root = group(canvas, "FuelOffer");
    // The component sits on the group, not on the button, because its Update() has to keep running
    // while the button is inactive in order to show it again.
    FuelOffer* offer = root->gameObject()->AddComponent<FuelOffer>();
    AdInterstitial* ads = root->gameObject()->AddComponent<AdInterstitial>();
    offer->ads = ads;
    Ref<FuelOffer> o(offer);
    // The callback holds a Ref and checks it at call time, so a refuel reported after the offer is
    // gone does nothing.
    ads->onRefuelled = [o] {
        if (FuelOffer* f = o.get()) f->Refuelled();
    };
    Ref<AdInterstitial> a(ads);
    // Right of the pause button, clear of the dashboard below it.
    Button* b = button(kit, root, "BtFuelAd", "LOW FUEL - watch an ad: full tank", kOrange, 14,
                       call(a, &AdInterstitial::ShowRewardedAdForFuel));
    place(b, {0, 1}, {76, -136}, {320, 40}, {0, 1});
    b->gameObject()->SetActive(false);
    offer->button = b->gameObject();
    Text* msg = label(root, "TankFull", "Tank full - thanks for watching!", 17, kGreen, TextAnchor::MiddleLeft,
                      FontStyle::Bold);
    // This covers the same spot as the button, which Update() hides once the tank is at a quarter
    // or more.
    place(msg, {0, 1}, {80, -136}, {300, 40}, {0, 1});
    msg->gameObject()->SetActive(false);
    offer->message = msg;
    // A failed internet check says so for a moment instead of an ad.
    Text* offline = label(root, "NoInternet", "No connection: no ad to watch", 15, kGrey);
    // The tank message spans 136 to 176 below the top edge, so starting at 180 keeps the two texts
    // apart.
    place(offline, {0, 1}, {80, -180}, {300, 30}, {0, 1});
    offline->gameObject()->SetActive(false);
    ads->noInternetPopUp = offline->gameObject();
    return root->gameObject();
}

// House and remote tiles use the same three places, so the menu is given both groups and has to
// show one at a time.
void AdServices::BuildPromotions(RectTransform* card, Menu46* menu) {
    Kit kit = makeKit("promotions");
    Ref<Menu46> m(menu);
    // The game's own promotions, shown while there is no remote promotion list.
    RectTransform* house = group(card, "HousePromotions");
    struct Promo {
        const char* id;
        const char* headline;
        const char* body;
        const char* picture;
        const char* action;  // empty: not in the game yet
        std::function<void()> go;
    };
    // A promotion leads to its mode when the game has it.
    const bool races = Runtime::Current().HasScene("RaceMenu");
    // Availability is checked once, while the panel is built: RaceMenu must be registered before
    // this runs for the races tile to become playable.
    const Promo promos[] = {
        {"races", "HOVER-CAR RACES", "Race hover cars against AI drivers.", "house_races", races ? "Go racing" : "",
         [] { SceneManager::LoadScene("RaceMenu"); }},
        {"helicopter", "TAKE TO THE AIR", "Fly the police helicopter from the helipad.", "house_helicopter", "Play",
         call(m, &Menu46::onClickLoading)},
        {"garage", "MAKE IT YOURS", "Paint your car, pick tyres and smoke.", "house_garage", "Open the garage",
         call(m, &Menu46::onClickGarage)},
    };
    // The bound is written by hand and must match the length of promos. Tiles are centred at x =
    // -196, 0 and 196; being 184 wide, they leave gaps of 12.
    for (int i = 0; i < 3; ++i) {
        const Promo& p = promos[i];
        Image* tile = image(house, std::string("Promo_") + p.id, kit.rounded, Color(1, 1, 1, 0.06f));
        place(tile, {0.5f, 1}, {-196.0f + float(i) * 196, -62}, {184, 214}, {0.5f, 1});
        RawImage* pic = RectTransform::CreateWith<RawImage>("Picture", tile);
        pic->texture = Texture2D::LoadFromFile(Application::dataPath() + "/ads/" + p.picture + ".png");
        pic->raycastTarget = false;
        // The crop is set only when the picture loaded; 0.14 is cut from each side, since 0.14 +
        // 0.72 + 0.14 = 1.
        if (pic->texture) pic->uvRect = Rect(0.14f, 0, 0.72f, 1);  // the middle of the wide art
        place(pic, {0.5f, 1}, {0, -6}, {172, 96}, {0.5f, 1});
        Text* head = label(tile, "Headline", p.headline, 15, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
        place(head, {0.5f, 1}, {0, -106}, {176, 22}, {0.5f, 1});
        Text* body = label(tile, "Body", p.body, 13, kGrey, TextAnchor::UpperCenter);
        body->horizontalOverflow = HorizontalWrapMode::Wrap;
        place(body, {0.5f, 1}, {0, -130}, {170, 36}, {0.5f, 1});
        // An empty action decides three things together: the "Coming soon" caption, the grey
        // colour and an empty handler. The races entry keeps its go function even then, but it is
        // not passed on.
        Button* b =
            button(kit, tile, "BtGo", *p.action ? p.action : "Coming soon",
                   *p.action ? kGreen : Color(0.20f, 0.23f, 0.30f, 1), 14, *p.action ? p.go : std::function<void()>{});
        b->interactable = *p.action != 0;
        place(b, {0.5f, 0}, {0, 8}, {164, 34}, {0.5f, 0});
    }
    // The remote promotion list's buttons, hidden until a list arrives.
    RectTransform* remote = group(card, "RemotePromotions");
    for (int i = 0; i < 3; ++i) {
        Button* b = button(kit, remote, "CrossPromotion" + std::to_string(i), "", Color(1, 1, 1, 0.06f), 12, {});
        place(b, {0.5f, 1}, {-196.0f + float(i) * 196, -62}, {184, 214}, {0.5f, 1});
        // Starts without a caption and not clickable, since there is no link to open yet.
        b->interactable = false;
        RawImage* icon = RectTransform::CreateWith<RawImage>("Icon", b);
        // The icon and its frame lie over the button, so they must let taps through to it.
        icon->raycastTarget = false;
        place(icon, {0.5f, 0.5f}, {0, 10}, {150, 150}, {0.5f, 0.5f});
        Image* frame = image(icon, "Frame", kit.frame, kGold);
        frame->raycastTarget = false;
        rectOf(frame)->Stretch(-4, -4, -4, -4);
        frame->gameObject()->SetActive(false);
        CrossPromotionAd* ad = b->gameObject()->AddComponent<CrossPromotionAd>();
        // The index tells the three slots apart; it follows the tile order from left to right.
        ad->CpID = i;
        ad->YourRawImage = icon;
        Ref<CrossPromotionAd> r(ad);
        b->onClick.AddListener(call(r, &CrossPromotionAd::OpenLink));
    }
    menu->uiPubHouse = house->gameObject();
    menu->uiPubRemote = remote->gameObject();

    Button* share = button(kit, card, "BtShare", "Share the game", kBlueButton, 16, call(m, &Menu46::onClickShare));
    place(share, {0, 0}, {24, 18}, {180, 42}, {0, 0});
    Text* shared = label(card, "ShareStatus", "", 14, kGreen);
    // Starts right after the Share button: 24 + 180 + a gap of 10 = 214.
    place(shared, {0, 0}, {214, 18}, {200, 42}, {0, 0});
    menu->shareStatus = shared;

    // The link list's buttons, between Share and Back: each shows its picture (and takes taps)
    // only once its link has one, so with no link list configured nothing is there.
    for (int i = 0; i < 3; ++i) {
        Button* b = button(kit, card, "CrossLink" + std::to_string(i), "", Color(1, 1, 1, 0), 12, {});
        // Centres at -58, 0 and 58 with a width of 50 leave 8 between neighbours.
        place(b, {0.5f, 0}, {-58.0f + float(i) * 58, 14}, {50, 50}, {0.5f, 0});
        b->interactable = false;
        RawImage* icon = RectTransform::CreateWith<RawImage>("Icon", b);
        icon->raycastTarget = false;
        rectOf(icon)->Stretch();
        LoadCrossPromotion* link = b->gameObject()->AddComponent<LoadCrossPromotion>();
        link->CpID = i;
        link->YourRawImage = icon;
        Ref<LoadCrossPromotion> r(link);
        b->onClick.AddListener(call(r, &LoadCrossPromotion::OpenLink));
    }
}

}  // namespace sp
