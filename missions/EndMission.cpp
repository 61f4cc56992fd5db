#include "missions/EndMission.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Clignote.h"
#include "missions/ManageMission.h"
#include "missions/MissionTypes.h"

namespace sp {

void EndMission::Awake() {
    if (GameObject* m = GameObject::Find("Missions")) manageMission = m->GetComponent<ManageMission>();
    if (!manageMission) manageMission = Config::myMissionManager;
    if (!myClignote) myClignote = GetComponent<Clignote>();
}

void EndMission::OnTriggerEnter(Collider* other) {
    if (Config::Step != Config::stepInGame || !other || isFin) return;
    // The player's car, by its layer (on the collider or on the car's body).
    bool player = other->gameObject()->layer == PlayerLayer;
    if (!player)
        if (Rigidbody* rb = other->attachedRigidbody()) player = rb->gameObject()->layer == PlayerLayer;
    if (!player) return;
    Clignote* marker = myClignote.get();
    // A marker that is not blinking makes the crossing void, and isFin stays clear so that a later
    // crossing can still count. Without a marker the line is live from the start.
    if (marker && !marker->isWarning) return;
    // Set before the delay begins: a second collider of the same car, or a second crossing within
    // WaitTime, would otherwise schedule FIN again.
    isFin = true;
    if (marker) marker->setWarning(false);
    Invoke("FIN", WaitTime, &EndMission::FIN);
}

void EndMission::FIN() {
    if (Config::Step != Config::stepInGame) return;  // lost or paused meanwhile: isFin stays set
    // The running type's controller may record the score first, or report the win itself.
    bool reportWin = true;
    if (const MissionType* t = MissionTypes::Running(); t && t->finishLine)
        reportWin = t->finishLine(GameObject::Find("Mission"));
    if (reportWin) {
        if (!manageMission) manageMission = Config::myMissionManager;
        if (ManageMission* mm = manageMission.get()) mm->WinMission();
        else Debug::LogError("EndMission: no mission controller to report the win to");
    }
    isFin = false;
}

}  // namespace sp
