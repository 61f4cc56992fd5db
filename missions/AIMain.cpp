/*
 * Drives one opponent from check to check and decides when it is out or has escaped. Start aims at
 * a point of the first check; Update then holds the car or steers it to vGoal, counts its slow
 * time, and moves on once the distance falls under the check's limit. A ram only cuts the engine:
 * the slow-time count in Update then puts the car out through CarDestroy. Once isFinnish is set,
 * Update and OnTriggerEnter do nothing more.
 */
#include "missions/AIMain.h"

#include <cmath>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "missions/AIChecks.h"
#include "missions/AIMoveToPoint.h"
#include "missions/NoescapeMain.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

void AIMain::Awake() {
    myAIMove = GetComponent<AIMoveToPoint>();
    if (MyPlayerManager* p = Config::MyPlayer.get()) myPlayer = p->transform();
}

void AIMain::Start() {
    const OneMission* m = Config::currentMISSION.get();
    const int type = m ? m->Type : -1;
    if (type == Config::typeNoEscape || type == Config::typeNoEscapeRocket || type == Config::typeNoEscapeMagnet)
        if (GameObject* mo = GameObject::Find("Mission")) myMission = mo->GetComponent<NoescapeMain>();
    if (!myMission) myMission = GetComponentInParent<NoescapeMain>();
    // Tried again here in case Config::MyPlayer was not yet set when Awake ran.
    if (!myPlayer)
        if (MyPlayerManager* p = Config::MyPlayer.get()) myPlayer = p->transform();
    currentCheck = firstCheck;
    if (AIChecks* c = firstCheck.get()) vGoal = c->getGoal(modeCourse, transform()->position());
    isFinnish = false;
}

void AIMain::Update() {
    if (isFinnish) return;
    const int step = Config::Step;
    const bool drives = step == Config::stepInGame || step == 2 || step == Config::stepFinFailed ||
                        step == Config::stepWinMission || !WaitPlayerStart;
    AIMoveToPoint* move = myAIMove.get();
    if (!drives) {
        if (move) move->stop();
        return;
    }
    Rigidbody* rb = GetComponent<Rigidbody>();
    // A body the layout made kinematic is released on the first driving frame; the flag keeps
    // later frames from overriding a change made since.
    if (!onceKinematic && rb) {
        rb->SetIsKinematic(false);
        onceKinematic = true;
    }
    const float dt = Time::deltaTime();
    if (countBegin < waitBegin) {
        // The wait counts only in stepInGame; in the other driving steps the car is held with the
        // count unchanged. With waitBegin 0 there is no wait.
        if (step == Config::stepInGame) countBegin += dt;
        if (move) move->stop();
        return;
    }
    Transform* t = transform();
    if (waitBeginDist > 0)
        if (Transform* p = myPlayer.get()) {
            Vector3 to = t->position() - p->position();
            to.y = 0;
            Vector3 f = p->forward();
            f.y = 0;
            AnglePlayer = Vector3::Angle(f, to);
        }
    float d = 1e9f;
    if (move) {
        if (engineCut) move->stop();
        else d = move->go(vGoal);
    }
    Speed = rb ? Vector3::Dot(rb->velocity(), t->forward()) : 0;
    if (std::fabs(Speed) < SlowSpeed) {
        // Not reset when the car moves again, so slow spells add up: 3 s at one corner and just
        // over 1 s at another put it out. Time held by the wait above does not count.
        countArreter += dt;
        if (countArreter > SlowTime) {
            CarDestroy();
            return;
        }
    }
    AIChecks* check = currentCheck.get();
    if (!engineCut && check && d < check->minDistanceOK) {
        if (AIChecks* next = check->nextId.get()) {
            currentCheck = next;
            // vGoal is still the point just reached; in mode 1 getGoal picks the new check's point
            // nearest to it.
            vGoal = next->getGoal(modeCourse, vGoal);
        } else {
            // Through the last check: escaped.
            isFinnish = true;
            if (move) move->stop();
            if (NoescapeMain* m = myMission.get()) m->finishOK();
        }
    }
}

void AIMain::CarDestroy() {
    if (isFinnish && inOUT) return;
    isFinnish = true;
    inOUT = true;
    if (NoescapeMain* m = myMission.get()) m->isOUT(true);
    if (balloonExplode)
        if (GameObject* b = Instantiate(balloonExplode)) {
            b->transform()->SetPosition(transform()->position() + Vector3(0, 2, 0));
            Destroy(b, 3);
        }
    if (AIMoveToPoint* move = myAIMove.get()) move->stop();
}

void AIMain::ForceFinnish() {
    isFinnish = true;
    if (AIMoveToPoint* move = myAIMove.get()) move->stop();
}

void AIMain::PlayerHitAI() {
    if (DontHit) return;
    engineCut = true;
}

void AIMain::passGoal() {
    ++nbTour;
    const OneMission* m = Config::currentMISSION.get();
    // nbTour starts at -1, so with opt1 at 3 the calls give 0, 1, 2 and the third one sets isGoal.
    if (m && nbTour >= int(m->opt1) - 1) isGoal = true;
}

void AIMain::OnTriggerEnter(Collider* other) {
    if (!other || isFinnish) return;
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    const int layer = other->gameObject()->layer;
    if (layer == 4 || (layer == 11 && canExplose)) CarDestroy();
}

void AIMain::OnCollisionEnter(const Collision& c) {
    GameObject* go = c.gameObject.get();
    bool player = go && go->CompareTag("Player");
    if (!player)
        if (Rigidbody* rb = c.rigidbody.get()) player = rb->gameObject()->CompareTag("Player");
    if (player && c.relativeVelocity.magnitude() > RamSpeed) PlayerHitAI();
}

}  // namespace sp
