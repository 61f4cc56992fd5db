/*
 * Switches the dialog panels of the gameplay scene, keeps their canvas fitted to the screen and
 * gives the dialogs shared helpers for ads and number texts. The public show calls all end in
 * show(), which works directly on the active state of the panel objects; no current panel is
 * stored, so shownPanel() finds it by looking at those objects. The achievement screen runs apart
 * from this, through a delayed call and one flag. The ad helpers look their controller up on each
 * call and do nothing when it is absent.
 */
#include "missions/ManageDialog.h"

#include <cmath>
#include <cstdio>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobController.h"
#include "ads/AdsOption.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "vehicle/DriftManager.h"

namespace sp {

namespace {
constexpr float kDesignAspect = 800.0f / 480.0f;
}

void ManageDialog::Awake() {
    if (!CanvasDrift)
        if (DriftManager* dm = GetComponentInChildren<DriftManager>(true)) CanvasDrift = dm->gameObject();
    fitCanvas();
}

// Refitted on each late update, so a change of window size or orientation is picked up without an
// event.
void ManageDialog::LateUpdate() { fitCanvas(); }

void ManageDialog::fitCanvas() {
    // The dialogs are laid out on 800 x 480: scale by the side that keeps all of it on
    // screen (height on wide screens, width on squarer ones).
    GameObject* c = Canvas.get();
    if (!c) return;
    sp::Canvas* canvas = c->GetComponent<sp::Canvas>();
    if (!canvas) return;
    float w = float(Screen::width()), h = float(Screen::height());
    if (w <= 0 || h <= 0) return;
    // 1920 x 1080 has an aspect of 1.78, above 1.67, so height decides; 1024 x 768 has 1.33, so
    // width decides and the sides are not cut off.
    canvas->matchWidthOrHeight = (w / h >= kDesignAspect) ? 1.0f : 0.0f;
}

// The other panels go off even when yes is false, so closing one dialog also closes any other that
// was open. A null panel is allowed: the canvas and the drift panel still switch.
void ManageDialog::show(GameObject* panel, bool yes) {
    if (GameObject* c = Canvas.get()) c->SetActive(yes);
    GameObject* panels[] = {LoadingMission.get(), WinUI.get(),         LostUI.get(),
                            PauseUI.get(),        PauseLowFpsUI.get(), MissionsUI.get()};
    for (GameObject* p : panels)
        if (p && p != panel) p->SetActive(false);
    if (panel) panel->SetActive(yes);
    if (GameObject* d = CanvasDrift.get()) d->SetActive(!yes);
}

void ManageDialog::showLoadingMission(bool yes) { show(LoadingMission.get(), yes); }
void ManageDialog::showWin(bool yes) { show(WinUI.get(), yes); }
void ManageDialog::showLost(bool yes) { show(LostUI.get(), yes); }
void ManageDialog::showPause(bool yes) { show(PauseUI.get(), yes); }
void ManageDialog::showPauseLowFps(bool yes) { show(PauseLowFpsUI.get(), yes); }
void ManageDialog::showMissions(bool yes) { show(MissionsUI.get(), yes); }

GameObject* ManageDialog::shownPanel() const {
    GameObject* c = Canvas.get();
    // A closed canvas hides its panels whatever their own flags say; with no canvas assigned, the
    // panels alone decide.
    if (c && !c->activeSelf()) return nullptr;
    GameObject* panels[] = {LoadingMission.get(), WinUI.get(),         LostUI.get(),
                            PauseUI.get(),        PauseLowFpsUI.get(), MissionsUI.get()};
    for (GameObject* p : panels)
        if (p && p->activeSelf()) return p;
    return nullptr;
}

// ----- achievement screen -----

void ManageDialog::showAchievement() {
    Invoke("createAchievement", AchievementDelay, &ManageDialog::createAchievement);
}

void ManageDialog::createAchievement() {
    // Once the screen is created the flag stays up until hideAchievment() is called.
    activeAchievement_ = true;
    auto prefab = Resources::Load<Prefab>(AchievementResource);
    if (!prefab || !*prefab) {
        // Nothing to show: the flag must not stay up, or the view could never be dragged again.
        activeAchievement_ = false;
        return;
    }
    runtime().Instantiate(*prefab);
}

void ManageDialog::hideAchievment() { activeAchievement_ = false; }

// ----- ads -----

// ----- texts -----

std::string ManageDialog::NumberText(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[48];
    // The bound keeps the cast to long long in range. 1500 prints as "1500", while 2.5 takes the
    // other branch and prints as "2.5".
    if (v == std::floor(v) && std::fabs(v) < 1e9f) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    } else {
        std::snprintf(buf, sizeof buf, "%.7g", double(v));
    }
    return buf;
}

Handler* ManageDialog::AdManager() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FindObjectOfType<AdmobAdsManager>(true) : nullptr;
}

bool ManageDialog::FillPetrolAvailable() {
    Handler* h = AdManager();
    return h && h->IsRewardedAdReady();
}

void ManageDialog::FillPetrolInCar() {
    Handler* h = AdManager();
    if (!h) {
        Debug::Log("ManageDialog: no ad manager, no rewarded video");
        return;
    }
    h->ShowRewardedVideo([] {});
}

AdmobController* ManageDialog::Admob() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    GameObject* go = rt->FindObject("Admob");
    return go ? go->GetComponent<AdmobController>() : nullptr;
}

bool ManageDialog::PaceInterstitial(int& counter, int every) {
    AdmobController* ad = Admob();
    if (!ad) return false;
    if (!AdsOption::BetweenScreens()) return false;  // the player turned them off: not even counted
    if (every < 1) every = 1;                        // a bad frequency from the server must not divide by zero
    // With every = 3 and counter 0 an ad is due at once; after it shows the counter is 1, the
    // closes at 1 and 2 only preload, and 3 is due again.
    int r = counter % every;
    if (r != 0) {
        if (!ad->isInterstitielLoaded()) ad->loadInterstitial();
        ++counter;
        return false;
    }
    if (!ad->isInterstitielLoaded()) {
        ad->loadInterstitial();
        return false;
    }
    ad->showInterstitial();
    ++counter;
    if (auto overlay = Resources::Load<Prefab>(LoadingAdsResource); overlay && *overlay)
        Runtime::Current().Instantiate(*overlay);
    return true;
}

}  // namespace sp
