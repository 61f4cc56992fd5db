/*
 * Opens the failure dialog after a delay and routes its buttons. showLost(true) plays the sound
 * and schedules ShowLostDialog; showLost(false) cancels that, closes the panel and decides about
 * the ad. showing_ spans the time from the loss to the close, and dontShowInt carries a retry over
 * to that close. Retry and abort do not close the dialog themselves but hand over to the mission
 * manager.
 */
#include "missions/LostGui.h"

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/MissionsGui.h"
#include "missions/Misssion.h"

namespace sp {

void LostGui::Awake() {
    if (!myDialogs)
        if (GameObject* g = GameObject::Find("GuiManager")) myDialogs = g->GetComponent<ManageDialog>();
    if (Button* b = btRetry.get()) b->onClick.AddListener([this] { OnClickRetryMission(); });
    if (Button* b = myBTAbortMission.get()) b->onClick.AddListener([this] { onClickAbort(); });
    if (Button* b = btHome.get()) b->onClick.AddListener([this] { onClick_Home(); });
}

void LostGui::Start() {
    if (!misssions.empty()) return;
    if (MissionsGui* list = runtime().FindObjectOfType<MissionsGui>(true)) misssions = list->misssions;
}

void LostGui::showLost(bool yes) {
    if (yes) {
        // Set at the loss, not when the dialog appears, so a close during the delay also counts
        // for the ad pacing.
        showing_ = true;
        if (AudioSource* a = audioLost.get()) a->Play();
        // A second loss within the delay restarts the wait instead of opening the dialog twice.
        CancelInvoke("ShowLostDialog");
        Invoke("ShowLostDialog", OpenDelay, &LostGui::ShowLostDialog);
        return;
    }
    CancelInvoke("ShowLostDialog");  // a close before the dialog opened keeps it closed
    if (ManageDialog* d = myDialogs.get()) d->showLost(false);
    if (GameObject* o = IASi6.get()) o->SetActive(false);
    // A close without a loss before it must not use up a turn of the ad counter.
    if (!showing_) return;
    showing_ = false;
    // The flag serves one close and is then cleared, so the next loss is paced normally.
    if (dontShowInt) dontShowInt = false;
    else ManageDialog::PaceInterstitial(Config::nbMissionJouer, Config::PubHz);
}

void LostGui::ShowLostDialog() {
    if (ManageDialog* d = myDialogs.get()) d->showLost(true);
    // Read when the dialog opens, so the labels follow the mission state at that moment, one
    // second after the loss.
    const bool inMission = Config::MissionStep != Config::mstepNone;
    if (Button* b = myBTAbortMission.get()) b->gameObject()->SetActive(inMission);
    if (Text* t = myRetry.get()) t->text = inMission ? RetryLabel : RespawnLabel;
    if (!Config::failedExplication.empty())
        if (Text* t = textFailedExplication.get()) t->text = Config::failedExplication;
    // A reason belongs to one opening only; code that reports a loss has to set it before the
    // delay ends.
    Config::failedExplication.clear();
    if (GameObject* o = IASi6.get()) o->SetActive(true);
}

void LostGui::OnClickRetryMission() {
    // Set before the manager is called, because a close made inside that call already has to find
    // it.
    dontShowInt = true;
    // Only a mission retry hides the spots (the mission runs without them); a respawn
    // after a failure in free drive must leave them in the world.
    const bool retryingMission = Config::MissionStep != Config::mstepNone;
    if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickLostEndRetry();
    if (retryingMission) hideSpots();
}

void LostGui::onClickAbort() {
    if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickLostEndAbort();
}

// Leaves without going through showLost(false), so no interstitial is paced here.
void LostGui::onClick_Home() { SceneManager::LoadScene("CarMenu"); }

void LostGui::hideSpots() {
    // With no spots known here, the manager is asked to hide its own.
    if (misssions.empty()) {
        if (ManageMission* mm = Config::myMissionManager.get()) mm->ShowAllSpots(false);
        return;
    }
    for (const Ref<Misssion>& m : misssions)
        if (m) m->gameObject()->SetActive(false);
}

}  // namespace sp
