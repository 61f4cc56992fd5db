/*
 * Lets a trigger volume stop the player's car and offer one mission through a pop-up shared with
 * the other spots. Entering sets a very high drag, opens the pop-up and points its two buttons at
 * this spot; FixedUpdate then renews the drag for as long as holding_ is set and the pop-up stays
 * open. Start, cancel and driving out each clear holding_, close the pop-up and restore the free
 * drag. Start also hands the mission to the mission controller and hides the spots.
 */
#include "missions/Misssion.h"

#include "core/Config.h"
#include "core/StartUp.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/MissionsGui.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

namespace {}  // namespace

bool Misssion::IsPlayer(const Collider* c) {
    if (!c) return false;
    if (c->gameObject()->CompareTag("Player")) return true;
    // A collider without the tag still counts when the body it belongs to carries it, so parts of
    // the car need no tag of their own.
    Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->gameObject()->CompareTag("Player");
}

void Misssion::Awake() {
    if (GameObject* gm = GameObject::FindAny("GuiManager")) myDialogs = gm->GetComponent<ManageDialog>();
    if (ManageDialog* d = myDialogs.get()) {
        if (!popUpForMission) popUpForMission = static_cast<GameObject*>(d->popUpForMission);
        if (!missionStartBtn) missionStartBtn = static_cast<Button*>(d->missionStartBtn);
        if (!missionCancelBtn) missionCancelBtn = static_cast<Button*>(d->missionCancelBtn);
    }
    myStartUp = runtime().FindObjectOfType<StartUp>(true);
}

// Looked up afresh on each call, so a changed player car is picked up. The start-up's player comes
// first, then Config::MyPlayer; with neither the result is null and setDrag does nothing.
Rigidbody* Misssion::playerBody() const {
    if (StartUp* s = myStartUp.get())
        if (GameObject* p = s->player.get())
            if (auto* rb = p->GetComponent<Rigidbody>()) return rb;
    if (MyPlayerManager* p = Config::MyPlayer.get()) return p->GetComponent<Rigidbody>();
    return nullptr;
}

void Misssion::FixedUpdate() {
    if (!holding_) return;
    GameObject* popUp = popUpForMission.get();
    // The first child must be active together with its parents. A missing pop-up, one without
    // children or one hidden from elsewhere ends the hold at the next physics step.
    bool open = popUp && popUp->transform()->childCount() > 0 &&
                popUp->transform()->GetChild(0)->gameObject()->activeInHierarchy();
    if (!open) {
        holding_ = false;
        return;
    }
    // A player pressing the throttle drives on (and leaving the spot closes the pop-up).
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (CarPhysics* cp = p->carPhysics.get())
            if (CarController* c = cp->vehicleController.get(); c && (c->gasInput > 0 || c->brakeInput > 0)) return;
    // Reached only with both pedals released. The early return above keeps holding_ set, so the
    // car is pinned again as soon as the player lets go with the pop-up still open.
    setDrag(DragHeld);
}

void Misssion::setDrag(float d) {
    if (Rigidbody* rb = playerBody()) rb->SetDrag(d);
}

// Only the first child is hidden, which is the object FixedUpdate tests; the pop-up and its parent
// stay active.
void Misssion::hidePopUp() {
    if (GameObject* p = popUpForMission.get())
        if (p->transform()->childCount() > 0) p->transform()->GetChild(0)->gameObject()->SetActive(false);
}

// Three sources in order, each tried only when the ones before gave nothing: the mission list, the
// controller's start spots, then a search of the scene. Null entries are skipped.
std::vector<Misssion*> Misssion::allSpots() const {
    std::vector<Misssion*> out;
    if (GameObject* box = GameObject::FindAny("MissionsBox"))
        if (MissionsGui* list = box->GetComponent<MissionsGui>())
            for (const auto& m : list->misssions)
                if (Misssion* s = static_cast<Misssion*>(m)) out.push_back(s);
    if (out.empty())
        if (ManageMission* mm = Config::myMissionManager.get())
            for (const Ref<Misssion>& m : mm->startMission)
                if (m) out.push_back(m.get());
    if (out.empty()) out = runtime().FindObjectsOfType<Misssion>(true);
    return out;
}

void Misssion::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    // Spots offer their mission only in free drive: a mission launched from the list
    // may drive through other spots, and a spot shown again under a car that just won
    // must not stop it behind the win dialog.
    bool freeDrive = Config::MissionStep == Config::mstepNone &&
                     (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady);
    if (!freeDrive) return;
    setDrag(DragHeld);
    holding_ = true;
    GameObject* popUp = popUpForMission.get();
    if (!popUp) {
        Debug::LogWarning("Misssion: no mission pop-up in the scene; spot " + std::to_string(spotId) + " cannot start");
        return;
    }
    // The parent has to be active too: FixedUpdate checks activeInHierarchy, so under an inactive
    // parent the hold would end at the next step.
    if (Transform* parent = popUp->transform()->parent()) parent->gameObject()->SetActive(true);
    popUp->SetActive(true);
    if (popUp->transform()->childCount() > 0) popUp->transform()->GetChild(0)->gameObject()->SetActive(true);
    // The buttons are shared by every spot: only the spot the car is in answers them.
    for (Misssion* m : runtime().FindObjectsOfType<Misssion>(true))
        if (m != this) m->holding_ = false;
    Ref<Misssion> self = this;
    if (Button* b = missionStartBtn.get()) {
        // Without clearing first, each entry would add one more listener, and a single click would
        // also start the missions of spots visited earlier.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (Misssion* m = self.get()) m->StartTheMission();
        });
    }
    if (Button* b = missionCancelBtn.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (Misssion* m = self.get()) m->CancelTheMission();
        });
    }
}

void Misssion::OnTriggerExit(Collider* other) {
    // Only the player's car leaving lets it go; traffic passing through changes nothing.
    if (!IsPlayer(other)) return;
    // Unlike entry, leaving does not ask for free drive: the normal drag comes back whatever step
    // the game is in.
    holding_ = false;
    hidePopUp();
    setDrag(DragFree);
}

void Misssion::StartTheMission() {
    // Cleared first so that FixedUpdate cannot put the heavy drag back once the mission is
    // launching.
    holding_ = false;
    if (auto fade = Resources::Load<Prefab>("Fade"); fade && *fade) Instantiate(*fade);
    // The two ids do different jobs: spotId selects the controller's start mission, while
    // initMissionId is passed along as the mission to launch.
    if (ManageMission* mm = Config::myMissionManager.get())
        mm->PreLaunchMission(mm->GetStartMissionFromSpotId(spotId), initMissionId);
    else Debug::LogError("Misssion: no mission controller in the scene");
    hidePopUp();
    ManageMission::SetTrafficDensity(ManageMission::TrafficMission);
    // The list can include this spot, so it disappears with the others. PauseGui shows the spots
    // again when a mission is given up.
    for (Misssion* m : allSpots()) m->gameObject()->SetActive(false);
    setDrag(DragFree);
}

// The spot stays active, but the offer returns only with the next OnTriggerEnter, so the car can
// drive off undisturbed.
void Misssion::CancelTheMission() {
    holding_ = false;
    setDrag(DragFree);
    hidePopUp();
}

}  // namespace sp
