#pragma once
// The dialog switcher of the gameplay scene (on "GuiManager"). One dialog canvas holds
// the briefing / refuel screen, the win, lost, pause and low-frame-rate dialogs and the
// mission list; they are mutually exclusive: showing one hides the five others and the
// drift panel, hiding it brings the drift panel back. It also holds the mission-spot
// pop-up the spot triggers use, and knows while the achievement screen is up (the view
// cannot be dragged meanwhile).
//
// The dialogs' ad calls go through the older ad controller on the scene object "Admob";
// a scene without it simply shows no ads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle/IDialogState.h"

namespace sp {

class AdmobController;
class Handler;
class Button;
class GameObject;

class ManageDialog : public Component, public IDialogState {
public:
    static constexpr float AchievementDelay = 3.0f;  // s from the win dialog's close to the screen
    static constexpr const char* AchievementResource = "Achievement";
    static constexpr const char* LoadingAdsResource = "LoadingAds";

    // ----- scene data -----
    Ref<GameObject> Canvas;  // the dialog canvas object
    Ref<GameObject> LoadingMission;
    Ref<GameObject> WinUI;
    Ref<GameObject> LostUI;
    Ref<GameObject> PauseUI;
    Ref<GameObject> PauseLowFpsUI;
    Ref<GameObject> MissionsUI;
    Ref<GameObject> CanvasDrift;  // the drift panel; found below this object when empty
    // The mission-spot pop-up: the spot triggers show its parent and its first child.
    Ref<GameObject> popUpForMission;
    Ref<Button> missionStartBtn;
    Ref<Button> missionCancelBtn;

    // ----- the panels -----
    void showLoadingMission(bool yes);
    void showWin(bool yes);
    void showLost(bool yes);
    void showPause(bool yes);
    void showPauseLowFps(bool yes);
    void showMissions(bool yes);
    // The panel shown now (null when none is).
    GameObject* shownPanel() const;

    // ----- achievement screen -----
    // After 3 s: the flag is raised and the screen is created from "Achievement".
    void showAchievement();
    void hideAchievment();
    bool activeAchievement() const override { return activeAchievement_; }

    // The refuel screen's fill-up button: a rewarded video from the ad manager, whose
    // reward does nothing (the tank is refilled before the screen opens). Available while
    // the manager has a rewarded video ready.
    void FillPetrolInCar();
    static bool FillPetrolAvailable();
    // The tiered ad manager (kept across scenes), or null.
    static Handler* AdManager();

    // ----- ads shared by the dialogs -----
    // The ad controller of the scene (object "Admob"), or null: then every ad call is skipped.
    static AdmobController* Admob();
    // Interstitial pacing when a dialog closes: every `every`-th counted close shows an
    // interstitial (r = counter mod every == 0). A close that finds no ad loaded starts a
    // load; when an ad was due, the counter stays so the next close tries again. Returns
    // true when an interstitial was shown (the "LoadingAds" overlay is created then).
    static bool PaceInterstitial(int& counter, int every);

    // ----- number texts shared by the dialogs -----
    // A float as the game prints it: whole values without decimals ("2", "2.5", "1500").
    static std::string NumberText(float v);

    void Awake() override;
    void LateUpdate() override;

private:
    void show(GameObject* panel, bool yes);
    void createAchievement();
    void fitCanvas();

    bool activeAchievement_ = false;
};

}  // namespace sp
