/*
 * Registers small launcher scenes, each of which creates one driver object. The driver survives
 * scene changes, loads the real menu or world scene, and then acts on a timer by calling the same
 * handlers the buttons use. It looks up the menu, garage or tool board again at each act, because
 * these come and go with their scenes. While a full-screen house ad is showing it does nothing.
 */
#include "content/AdTour.h"

#include <string>

#include "ads/AdInterstitial.h"
#include "ads/AdsOption.h"
#include "content/GameplayScene.h"
#include "content/MenuScenes.h"
#include "core/Config.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "menus/CamGarage.h"
#include "menus/Menu46.h"
#include "missions/ManageMission.h"
#include "platform/ads/HouseAdKit.h"
#include "vehicle/ToolBoard.h"

namespace sp {

namespace {

enum class Tour { Menu, Promo, Options, Refuel, FuelLow, Races };

class AdTourDriver : public Component {
public:
    Tour tour = Tour::Menu;
    float clock = 0;
    // Clock time of the next act: the first comes at 1.5 seconds, later ones 1.5 seconds after the
    // previous unless an act asks for a longer wait.
    float next = 1.5f;
    // Progress within the tour; its meaning depends on the tour, and the Menu tour does not use
    // it.
    int step = 0;

    void Start() override {
        DontDestroyOnLoad(gameObject());
        // The refuel tours need a vehicle and its tank, so they open the world; the rest begin in
        // the menu.
        const bool world = tour == Tour::Refuel || tour == Tour::FuelLow;
        SceneManager::LoadScene(world ? GameplayScene::SceneName : MenuScenes::kMenu);
    }
    void Update() override {
        clock += Time::unscaledDeltaTime();
        if (clock < next) return;
        // Set before the switch so that a case can overwrite it. An Options act at 1.5 first sets
        // 3.0, then moves it to 5.5.
        next = clock + 1.5f;
        HouseAdKit* kit = HouseAdKit::Find();
        if (kit && kit->fullScreenShowing()) return;  // the ad stays up for the picture
        Runtime& rt = Runtime::Current();
        Menu46* menu = rt.FindObjectOfType<Menu46>();
        CamGarage* garage = rt.FindObjectOfType<CamGarage>();
        switch (tour) {
            case Tour::Promo:
                // The menu test comes first, so step stays 0 until the menu exists and the panel
                // is opened exactly once.
                if (menu && step++ == 0) menu->onClickPub();
                break;
            case Tour::Races:  // the menu's Races button
                if (menu && step++ == 0 && rt.HasScene("RaceMenu")) SceneManager::LoadScene("RaceMenu");
                break;
            case Tour::Options:
                if (menu && step == 0) {
                    menu->onClickOption();
                    if (Toggle* t = menu->optAds.get()) t->SetIsOn(false);  // the player's click
                    step = 1;
                    next = clock + 4;  // long enough for a look at the panel
                    break;
                }
                // Once the toggle is off, this tour goes on like Menu: Back out of the options,
                // then to the garage and back, over and over.
                [[fallthrough]];
            case Tour::Menu:
                if (garage) garage->clickBack();
                else if (menu && menu->StepDraw == "Menu") menu->onClickGarage();
                else if (menu && menu->StepDraw == "Option") menu->onClickBack();
                break;
            case Tour::Refuel:
            case Tour::FuelLow: refuel(); break;
        }
    }

private:
    // Steps: 0 presses DRIVE, 1 empties the tank, 2 presses the offer. FuelLow stops at 2, which
    // leaves the button on screen.
    void refuel() {
        ToolBoard* board = FindObjectOfType<ToolBoard>();
        if (step == 0) {
            if (ManageMission* mm = Config::myMissionManager.get()) {
                mm->onClickLoadingRefuelEnd();  // the DRIVE button
                step = 1;
            }
            return;
        }
        if (!board) return;
        if (step == 1) {
            // The fuel offer appears only in this state and below 0.25 of a tank, so both values
            // are set together.
            Config::Step = Config::stepInGame;  // as after the first throttle
            board->FillFuelCL = 0.06f;          // a nearly empty tank
            step = 2;
            next = clock + 2.5f;
            return;
        }
        if (step == 2 && tour == Tour::Refuel) {
            if (AdInterstitial* offer = FindObjectOfType<AdInterstitial>()) offer->ShowRewardedAdForFuel();
            // Moves on even if no offer was found, so there is one attempt and no repeated ads.
            step = 3;
        }
    }
};

void tourScene(const char* name, Tour tour) {
    Runtime::Current().RegisterScene(name, -1, [tour] {
        AdTourDriver* d = GameObject::Create("AdTour")->AddComponent<AdTourDriver>();
        // Set after AddComponent, so the driver reads its tour in Start() and not earlier.
        d->tour = tour;
    });
}

}  // namespace

void AdTour::Register() {
    tourScene("AdsTourMenu", Tour::Menu);
    tourScene("AdsTourPromo", Tour::Promo);
    tourScene("AdsTourOptions", Tour::Options);
    tourScene("AdsTourRefuel", Tour::Refuel);
    tourScene("AdsTourFuelLow", Tour::FuelLow);
    tourScene("AdsTourRaces", Tour::Races);
}

}  // namespace sp
