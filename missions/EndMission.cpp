/*
 * Turns a crossing of the finish trigger into one delayed win. The trigger handler filters by game
 * step, by the latch isFin and by layer, then sets the latch and schedules FIN. FIN checks the
 * step again, calls the controller that matches the mission's type and then tells the mission
 * manager. The type is read when FIN runs, not when the line is crossed.
 */
#include "missions/EndMission.h"

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Clignote.h"
#include "missions/ManageMission.h"

// The course (22), chauffeur (46) and meeting (42) controllers; missions built without
// them simply end here.
#if __has_include("missions/ParcoursMain.h")
#include "missions/ParcoursMain.h"
#define SP_HAVE_PARCOURS 1
#endif
#if __has_include("missions/DriverMain.h")
#include "missions/DriverMain.h"
#define SP_HAVE_DRIVER 1
#endif
#if __has_include("missions/MeetingMain.h")
#include "missions/MeetingMain.h"
#define SP_HAVE_MEETING 1
#endif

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
    int type = Config::currentMISSION ? Config::currentMISSION->Type : -1;
    GameObject* missionObj = GameObject::Find("Mission");
    (void)missionObj;
    if (type == Config::typeParcours) {
#ifdef SP_HAVE_PARCOURS
        if (missionObj)
            if (auto* c = missionObj->GetComponent<ParcoursMain>()) c->MissionOK();
#endif
    } else if (type == Config::typeDriveBoss) {
#ifdef SP_HAVE_DRIVER
        if (missionObj)
            if (auto* c = missionObj->GetComponent<DriverMain>()) c->MissionOK();
#endif
    } else if (type == Config::typeMeeting) {
#ifdef SP_HAVE_MEETING
        if (missionObj)
            if (auto* c = missionObj->GetComponent<MeetingMain>()) c->MissionOK();
#endif
    }
    // For a meeting nothing is reported to the manager here. For the other types this comes after
    // the controller's MissionOK, so that what it records is in place before the win is handled.
    if (type != Config::typeMeeting) {
        // The manager may not have existed yet when Awake looked for it, so the global reference
        // is tried once more.
        if (!manageMission) manageMission = Config::myMissionManager;
        if (ManageMission* mm = manageMission.get()) mm->WinMission();
        else Debug::LogError("EndMission: no mission controller to report the win to");
    }
    isFin = false;
}

}  // namespace sp
