/*
 * Runs the escape in two phases. While the police chase, GetCarDamage fills Config::CarDamage and
 * Update turns a full bar into a loss or enough distance into MissionOK. From then on shaken
 * freezes the bar and the tests, and the player drives to the zone that MissionOK has shown.
 */
#include "missions/ShakeoffMain.h"

#include <cmath>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "missions/AICarController.h"
#include "missions/Write.h"

namespace sp {

void ShakeoffMain::OnEnable() {
    Config::CarDamage = 0;
    Config::ShowCarDamage = true;
}

void ShakeoffMain::OnDisable() { Config::ShowCarDamage = false; }

void ShakeoffMain::Start() {
    findPartners();
    if (opt(1) > 0) DistanceWin = opt(1);
    Config::winScore = "0";
    Config::currentScore = 0;
    if (GameObject* e = Endmission.get()) e->SetActive(false);
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft("Shake off the police", 0, false);
        w->InstructionMsg(MSG1, 10, 0.5f);
    }
}

void ShakeoffMain::GetCarDamage() {
    if (Config::Step != Config::stepInGame || decided() || shaken) return;
    // Scaled by the physics step: at 0.02 s a contact adds 0.003, so about 6.7 s of contact in
    // total fill the bar.
    Config::CarDamage = std::min(1.0f, Config::CarDamage + DamagePerSecond * Time::fixedDeltaTime());
}

void ShakeoffMain::Update() {
    if (Config::Step != Config::stepInGame || decided()) return;
    AICarController* ai = aiCar.get();
    // Tested before the distance, so a bar that is full in the frame the car gets away still means
    // arrest.
    if (Config::CarDamage >= 1) {
        if (ai) ai->ForceFinnish();
        missionFailed("You have been arrested...");
        return;
    }
    if (shaken) return;
    // Without a police car the distance becomes huge and the player counts as free.
    distance = ai ? ai->myParam2Point.distanceXZ / 1.5f : 1e6f;
    if (!ai || distance > DistanceWin || ai->IsCrashed) MissionOK();
}

void ShakeoffMain::MissionOK() {
    if (shaken || decided()) return;
    // Not yet a win: outcome_ stays open, and this flag alone keeps the phase from running twice.
    shaken = true;
    if (AICarController* ai = aiCar.get()) ai->ForceFinnish();
    if (AudioSource* a = shakenSound.get()) a->Play();
    // The score is the arrest bar as it stood when the police fell away.
    const float x = Config::CarDamage * 100;
    Config::currentScore = x;
    // Uses the unrounded bar: with star3 = 10 and star2 = 30, 10.4 earns two stars although
    // winScore shows "10".
    Config::winNbStar = x <= star(3) ? 3 : x <= star(2) ? 2 : 1;
    Config::winScore = std::to_string(Mathf::RoundToInt(x));
    GameObject* zone = Endmission.get();
    if (zone) zone->SetActive(true);
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft("Go to the safe place !", 0, true);
        if (zone) w->radarTarget = zone->transform();
        w->InstructionMsg("Great job, the police are far away ! Now, go to the safe place located on the GPS !", 8, 1);
    }
}

void ShakeoffMain::missionFailed(const std::string& msg) {
    // The smoke appears only for the loss that decided the mission.
    if (!reportLoss(msg)) return;
    if (GameObject* s = CrashedSmokes.get()) s->SetActive(true);
}

void ShakeoffMain::OnGUI() {
    if (gaugeVisible() && !shaken) drawGauge(distance / std::max(0.001f, DistanceWin), true);
}

}  // namespace sp
