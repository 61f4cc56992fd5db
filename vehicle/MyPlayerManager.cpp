/*
 * Sets up the player's car and then drives its input each frame. Awake resets the shared Config
 * state, Start picks one input device and schedules the delayed StartMe calls, and Update passes
 * the command layer to that device before it looks at the back and pause keys. Config::Step
 * decides what those keys do. Partners are found by scene object name and may be absent, in which
 * case their action is skipped.
 */
#include "vehicle/MyPlayerManager.h"

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiSteerWheel.h"
#include "vehicle/ILowFpsGuard.h"
#include "vehicle/IMissionFlow.h"
#include "vehicle/InputClavier.h"
#include "vehicle/InputTactil.h"
#include "vehicle/PlayerMove.h"

namespace sp {

namespace {

void hide(GameObject* go) {
    if (go) go->SetActive(false);
}

}  // namespace

void MyPlayerManager::Awake() {
    Config::Step = Config::stepRotation;
    Config::showIntro = false;
    Config::comeFromOpengl = true;
    Config::winNbStar = 0;
    Config::PauseBecauseInterstitial = false;
    if (!Config::muteAll) AudioListener::SetPause(false);
    if (GameObject* menu = GameObject::Find("CanvasMenu")) menu->SetActive(false);
    carPhysics = GetComponent<CarPhysics>();
}

void MyPlayerManager::Start() {
    // Only the chosen device's reference is filled here; the other one is not looked up, and
    // Update uses the same flag to choose between them.
    if (touchDevice) {
        inTactil = GetComponent<InputTactil>();
        Invoke("AddControls_1", StartDelay, &MyPlayerManager::AddControls_1);
    } else {
        inClavier = GetComponent<InputClavier>();
        Invoke("AddControls_2", StartDelay, &MyPlayerManager::AddControls_2);
    }
    playerMove = GetComponent<PlayerMove>();
    // The command layer waits as long as the device does. Update is not held back by this delay,
    // so the device's UpdateMe can run before its StartMe.
    Invoke("AddControls_3", StartDelay, &MyPlayerManager::AddControls_3);
    pauseMenu = PartnerRef<IPauseMenu>::On(GameObject::FindAny("PauseBox"));
    hideUnusedSteering();
    if (GameObject* all = Config::AllControl.get()) all->SetActive(false);
    Config::showGUI = false;
    wait2sec = 0;
    mustWait = false;
}

// Mode 2 keeps the wheel and hides the left/right pad, mode 1 does the reverse, and mode 0 steers
// by tilt and hides both. An unknown mode leaves both as they are.
void MyPlayerManager::hideUnusedSteering() {
    GetButtons* gb = GetButtons::Find();
    switch (Config::PadMode) {
        case 2:
            if (gb && gb->padRightPad) hide(gb->padRightPad->gameObject());
            break;
        case 1:
            if (gb && gb->padSteerPad) hide(gb->padSteerPad->gameObject());
            break;
        case 0:
            hide(GameObject::Find("RightPad"));
            hide(GameObject::Find("SteerPad"));
            break;
        default: break;
    }
}

void MyPlayerManager::AddControls_1() {
    if (InputTactil* t = inTactil.get()) t->StartMe();
}

void MyPlayerManager::AddControls_2() {
    if (InputClavier* k = inClavier.get()) k->StartMe();
}

void MyPlayerManager::AddControls_3() {
    if (PlayerMove* pm = playerMove.get()) pm->StartMe();
}

void MyPlayerManager::Update() {
    // This may be null; both devices return at once in that case.
    PlayerMove* pm = playerMove.get();
    if (touchDevice) {
        if (InputTactil* t = inTactil.get()) t->UpdateMe(pm);
    } else {
        if (InputClavier* k = inClavier.get()) k->UpdateMe(pm);
    }
    // The back key is tested first, so a frame with both keys down asks for the pause dialog at
    // most once instead of opening and closing it.
    if (Input::backKeyDown()) {
        OnBackKey();
    } else if (Input::GetButtonDown("Pause") &&
               (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady ||
                Config::Step == Config::stepPause)) {
        // Desktop: P or the gamepad's Start button opens and closes the pause dialog while driving.
        if (!pauseMenu) pauseMenu = PartnerRef<IPauseMenu>::On(GameObject::FindAny("PauseBox"));
        if (IPauseMenu* p = pauseMenu.get()) p->askForPause();
    }
}

void MyPlayerManager::OnBackKey() {
    // The mission component is looked up on each key press rather than stored, so no reference to
    // it has to be kept valid between presses.
    auto mission = [] { return PartnerRef<IMissionFlow>::On(GameObject::FindAny("Missions")).get(); };
    switch (Config::Step) {
        // The key is deliberately swallowed during the intro camera; without this case it would
        // fall through to the pause dialog in default.
        case Config::stepIntroCam: break;
        case Config::stepFinFailed:
        case Config::stepRefuel:
            // The click sound is optional: a missing object or audio source does not stop the
            // return to the menu.
            if (GameObject* click = GameObject::Find("ClicButton"))
                if (AudioSource* a = click->GetComponent<AudioSource>()) a->Play();
            SceneManager::LoadScene("CarMenu");
            break;
        case Config::stepLoadingMission:
            if (IMissionFlow* m = mission()) m->onClickAbortMission();
            break;
        case Config::stepWinMission:
            if (IMissionFlow* m = mission()) m->onClickWinEndMission();
            break;
        case Config::stepShowMissions:
            if (IMissionFlow* m = mission()) m->onClickMissionsHide();
            break;
        case Config::stepPauseLowFps:
            if (ILowFpsGuard* f = PartnerRef<ILowFpsGuard>::On(GameObject::FindAny("Fps")).get()) f->onClick_FpsNo();
            break;
        // Covers the remaining steps, driving and an open pause dialog among them, so the back key
        // works in more steps than the Pause button does.
        default:
            if (!pauseMenu) pauseMenu = PartnerRef<IPauseMenu>::On(GameObject::FindAny("PauseBox"));
            if (IPauseMenu* p = pauseMenu.get()) p->askForPause();
            else Debug::LogWarning("MyPlayerManager: no pause dialog on \"PauseBox\" for the back key");
            break;
    }
}

}  // namespace sp
