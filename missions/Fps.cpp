/*
 * Counts Update calls per second of real time and, after enough slow seconds, stops the game on a
 * dialog. ShowCheckFpsDialog and HideCheckFpsDialog mirror each other over panel, step, controls,
 * GUI, audio and time scale, so a state changed in one has to be given back in the other. Both
 * buttons end in HideCheckFpsDialog.
 */
#include "missions/Fps.h"

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "missions/ManageDialog.h"
#include "missions/ManageQuality.h"

namespace sp {

namespace {

void showControls(bool yes) {
    if (GameObject* c = Config::AllControl.get()) c->SetActive(yes);
}

}  // namespace

void Fps::Awake() {
    if (!myQuality) myQuality = GetComponent<ManageQuality>();
    if (!myQuality)
        if (GameObject* go = GameObject::Find("Fps")) myQuality = go->GetComponent<ManageQuality>();
}

void Fps::Start() {
    if (!myDialogs)
        if (GameObject* go = GameObject::Find("GuiManager")) myDialogs = go->GetComponent<ManageDialog>();
    if (Button* b = btIncreasePerf.get()) b->onClick.AddListener([this] { onClick_FpsIncreasePerf(); });
    if (Button* b = btNo.get()) b->onClick.AddListener([this] { onClick_FpsNo(); });
    lastTime = Time::realtimeSinceStartup();
}

void Fps::Update() {
    ++currentFPS;
    const float now = Time::realtimeSinceStartup();
    // The running second ends at the first frame at least 1 s after it began, so a long stall is a
    // single slow second: one frame after 3 s adds 1 to countLowFps, not 3.
    if (now - lastTime < 1.0f) return;
    // A quality of -1 is the lowered level that the dialog itself sets, so below 0 there is
    // nothing left to offer.
    if (Config::checkLowFps && currentFPS < Config::constLowFps && Config::Step == Config::stepInGame &&
        Config::Quality >= 0) {
        ++countLowFps;
        if (countLowFps > SlowSecondsAllowed) {
            Config::checkLowFps = false;
            PlayerPrefs::SetInt(PrefKey, PlayerPrefs::GetInt(PrefKey, 0) + 1);
            // Written at once, so the count survives if the player quits while the dialog is up.
            PlayerPrefs::Save();
            ShowCheckFpsDialog();
        }
    }
    lastTime = now;
    nbFPS = currentFPS;
    currentFPS = 0;
}

void Fps::ShowCheckFpsDialog() {
    if (ManageDialog* d = myDialogs.get()) d->showPauseLowFps(true);
    Config::Step = Config::stepPauseLowFps;
    showControls(false);
    Config::showGUI = false;
    AudioListener::SetPause(true);
    Time::SetTimeScale(0);
}

void Fps::HideCheckFpsDialog() {
    if (ManageDialog* d = myDialogs.get()) d->showPauseLowFps(false);
    // Not stepInGame: slow seconds are not counted again until other code moves the step on.
    Config::Step = Config::stepInGameButNotReady;
    showControls(true);
    Config::showGUI = true;
    // A player who muted the game must not get the sound back by closing the dialog.
    if (!Config::muteAll) AudioListener::SetPause(false);
    Time::SetTimeScale(1);
}

void Fps::onClick_FpsIncreasePerf() {
    // The lower level holds for this run only; the stored preference is left alone.
    Config::Quality = -1;
    if (ManageQuality* q = myQuality.get()) q->SetQuality(0);
    HideCheckFpsDialog();
}

void Fps::onClick_FpsNo() { HideCheckFpsDialog(); }

}  // namespace sp
