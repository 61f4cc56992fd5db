/*
 * Compares the player's car with the lead car each frame and ends the mission by wreck, lost
 * contact or the end of the lead's drive. The crash callback only lowers Config::CarDamage; the
 * next Update() acts on it. A win is decided at once but reported later by missionOK(), while a
 * loss is reported directly.
 */
#include "missions/FollowCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "missions/AICarController.h"
#include "missions/Write.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

void FollowCar::OnEnable() {
    Config::CarDamage = 1;
    Config::ShowCarDamage = true;
    if (!myCar)
        if (MyPlayerManager* p = Config::MyPlayer.get()) myCar = p->carPhysics;
    if (CarPhysics* cp = myCar.get(); cp && !crashSub_)
        crashSub_ = cp->GetCarDamageFunc.Subscribe([this] { GetCarDamage(); }, this);
}

void FollowCar::OnDisable() {
    if (CarPhysics* cp = myCar.get(); cp && crashSub_) cp->GetCarDamageFunc.Unsubscribe(crashSub_);
    crashSub_ = 0;
    Config::ShowCarDamage = false;
}

void FollowCar::Start() {
    findPartners();
    // A zero or negative option keeps the distance set in the scene.
    if (opt(2) > 0) DistanceFailed = opt(2);
    Config::winScore = "0";
    Config::currentScore = -1;  // "--" until the gap counts
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft(Msg1, 0, true);
        if (AICarController* ai = aiCar.get()) w->radarTarget = ai->transform();
        w->InstructionMsg(Msg2, 10, 0.5f);
    }
}

void FollowCar::GetCarDamage() {
    if (Config::Step != Config::stepInGame || decided()) return;
    Config::CarDamage -= CrashDamage;
}

void FollowCar::Update() {
    if (Config::Step != Config::stepInGame || decided()) return;
    AICarController* ai = aiCar.get();
    // Tested before the lead car's state, so a wreck in the frame where the lead finishes is still
    // a loss.
    if (Config::CarDamage <= 0) {
        if (GameObject* s = CrashedSmokes.get()) s->SetActive(true);
        if (ai) ai->ForceFinnish();
        missionFailed("Your car is badly damaged...");
        return;
    }
    if (!ai || ai->IsFinnished || ai->IsCrashed) {
        decideWinNow();
        return;
    }
    if (countBegin < waitBegin) {
        countBegin += Time::deltaTime();
        return;
    }
    Transform* me = myCar ? myCar->transform() : nullptr;
    if (!me) return;
    Vector3 d = ai->transform()->position() - me->position();
    d.y = 0;
    // Height is ignored and whole metres are divided by 1.5. With DistanceFailed at 2, a gap of
    // 3.9 m gives 3 / 1.5 = 2 and passes; 4 m gives 2.67 and loses.
    distance = std::floor(d.magnitude()) / 1.5f;
    maxDistance = std::max(maxDistance, distance);
    Config::currentScore = maxDistance;
    Config::winScore = Utils::FixedText(distance, 1);
    if (distance > DistanceFailed) {
        ai->ForceFinnish();
        missionFailed("You have been outrun...");
    }
}

// Decided now; reported after WinDelay. The loss checks above stop here.
void FollowCar::decideWinNow() {
    // A refusal means the result already stands, so missionOK is scheduled only once.
    if (!decideWin(false)) return;
    if (Write* w = myWrite.get()) w->ecrireTopLeft("Good job !", 2, false);
    Invoke("missionOK", WinDelay, &FollowCar::missionOK);
}

void FollowCar::missionOK() {
    if (outcome_ == 0) decideWin(true);
    const float gap = std::max(0.0f, maxDistance);
    int stars = 1;
    // From a full 1, three crashes leave about 0.7 and still allow three stars; a fourth leaves
    // 0.6 and allows two. The threshold just under 0.7 absorbs float rounding.
    if (gap <= star(2)) stars = Config::CarDamage > 0.69f ? 3 : 2;
    Config::currentScore = gap;
    reportWin(stars, Utils::FixedText(gap, 1));
}

void FollowCar::missionFailed(const std::string& msg) { reportLoss(msg); }

void FollowCar::OnGUI() {
    // distance starts at 1000, which hides the gauge until a gap has been measured. The floor of
    // 0.001 prevents a division by zero.
    if (gaugeVisible() && distance < 1000) drawGauge(distance / std::max(0.001f, DistanceFailed), true);
}

}  // namespace sp
