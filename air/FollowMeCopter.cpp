/*
 * Runs the chase as one state machine in Update: wait, judge the gap to the player, steer the AI
 * copter to its current route point, then pick the next. Reaching a point without successors calls
 * finish, which arms a countdown to the win; too large a gap calls fail, which ends the judging.
 * Scores, stars and the failure text go out through Config, where the HUD and the mission
 * manager's side can read them.
 */
#include "air/FollowMeCopter.h"

#include <cmath>
#include <cstdio>

#include "air/AiMove.h"
#include "air/AiPointToPointMove.h"
#include "air/HeliRotateX.h"
#include "air/HeliRotateY.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "missions/ManageMission.h"
#include "missions/ParcoursInit.h"
#include "missions/Write.h"

namespace sp {

void FollowMeCopter::OnEnable() {
    // The handler captures this, so OnDisable must remove it before the component goes away.
    sub_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (p) player = p->transform();
        },
        this);
}

void FollowMeCopter::OnDisable() {
    if (sub_) EventManager::OnPlayerSpawned.Unsubscribe(sub_);
    sub_ = 0;
}

void FollowMeCopter::Start() {
    Config::winScore = "0";
    // The value -1 means that no gap has been judged yet; the HUD lines show dashes for it.
    Config::currentScore = -1;
    isFinnished = false;
    distance = 1000;
    maxDistance = 0;
    if (!ai) ai = transform();
    if (!myAiMove) myAiMove = GetComponent<AiMove>();
    if (!myPointToPoint) myPointToPoint = GetComponent<AiPointToPointMove>();
    audio_ = GetComponent<AudioSource>();
    if (AudioSource* a = audio_.get()) a->volume = 0.8f;
    if (const OneMission* m = Config::currentMISSION.get(); m && m->opt3 > 0) DistanceFailed = m->opt3;
    if (!currentPos)
        if (GameObject* first = GameObject::FindAny("ParcoursPos1")) currentPos = first->GetComponent<ParcoursInit>();
    if (ParcoursInit* p = currentPos.get()) vGoal = p->transform()->position();
    if (GameObject* cam = GameObject::Find("Main Camera")) myWrite = cam->GetComponent<Write>();
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft(Msg1, 0, true);
        w->InstructionMsg(Instruction, 10, 0.5f);
    }
}

void FollowMeCopter::Update() {
    const float dt = Time::deltaTime();
    if (isFinnished) {
        if (HeliRotateY* r = pale1.get())
            r->setSpeedAbs(Mathf::SmoothDamp(r->getSpeed(), 20, paleVelocity1, 1.8f, Mathf::Infinity, dt));
        if (HeliRotateX* r = pale2.get())
            r->setSpeedAbs(Mathf::SmoothDamp(r->getSpeed(), 20, paleVelocity2, 1.8f, Mathf::Infinity, dt));
        // The win comes only while the mission still runs: a crash or a loss in the
        // meantime ends it, a pause holds the clock.
        if (winIn_ >= 0) {
            if (lost || Config::MissionStep != Config::mstepInGame || Config::Step == Config::stepFinFailed) {
                winIn_ = -1;
            } else if (Config::Step == Config::stepInGame) {
                winIn_ -= dt;
                if (winIn_ <= 0) {
                    winIn_ = -1;
                    if (ManageMission* mm = Config::myMissionManager.get()) mm->WinMission();
                }
            }
        }
        return;
    }
    if (Config::Step != Config::stepInGame || lost) return;
    if (countBegin < waitBegin) {
        countBegin += dt;
        return;
    }
    if (!once) {
        once = true;
        if (AudioSource* a = audio_.get()) {
            a->loop = true;
            a->Play();
        }
    }
    if (Transform* p = player.get(); p && ai) {
        Vector3 d = p->position() - ai->position();
        d.y = 0;
        // Height is ignored and the metres are floored before scaling: 10.9 m becomes 10 / 1.5 =
        // 6.67.
        distance = std::floor(d.magnitude()) / 1.5f;
        wait1sec += dt;
        // During the grace the gap is measured but neither judged nor shown. The clock runs only
        // while both the player and the AI copter are known.
        if (wait1sec > GraceTime) {
            if (distance > DistanceFailed) {
                fail();
                return;
            }
            // Reached only by gaps within the limit, so a losing gap is not recorded as the
            // maximum.
            maxDistance = std::max(maxDistance, distance);
            Config::currentScore = maxDistance;
            Config::winScore = Utils::FixedText(distance, 1);
        }
    }

    AiPointToPointMove* pilot = myPointToPoint.get();
    ParcoursInit* here = currentPos.get();
    if (!pilot || !here) return;
    // The autopilot is called every frame, and the value it returns decides whether the point
    // counts as reached.
    if (pilot->go(vGoal) < here->minDistanceOK) {
        std::vector<ParcoursInit*> next;
        // Empty links are dropped first, so the random pick cannot land on one, and a point with
        // nothing but empty links ends the route.
        for (const Ref<ParcoursInit>& n : here->nextId)
            if (n) next.push_back(n.get());
        if (next.empty()) {
            finish();
            return;
        }
        currentPos = next.size() == 1 ? next[0] : next[size_t(Random::Range(0, int(next.size())))];
        vGoal = currentPos->transform()->position();
    }
}

void FollowMeCopter::finish() {
    // From now on Update takes only its first branch, which slows the rotors and runs the win
    // countdown; the gap is no longer judged.
    isFinnished = true;
    if (AiMove* m = myAiMove.get()) m->AllStop();
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    if (AudioSource* a = audio_.get()) {
        a->Stop();
        a->loop = false;
        a->pitch = 1;
        a->volume = 0.8f;
        if (heliStop) a->PlayOneShot(heliStop, 0.8f);
    }
    if (Write* w = myWrite.get()) w->ecrireTopLeft(Msg10, 2, false);
    const OneMission* m = Config::currentMISSION.get();
    // The strictest limit is tested first, so star3 should be the smaller one: with star3 = 10 and
    // star2 = 20, a maximum of 15 earns two stars. Without a mission record the result is one.
    if (m && maxDistance <= m->star3) Config::winNbStar = 3;
    else if (m && maxDistance <= m->star2) Config::winNbStar = 2;
    else Config::winNbStar = 1;
    // During the chase this text held the current gap; from here it holds the largest, which the
    // briefing's score line prints.
    Config::winScore = Utils::FixedText(maxDistance, 1);
    if (Transform* f = ForcePosHeli.get()) {
        Config::ForcePositionCopter = f->position();
        Config::ForceRotationCopter = f->rotation();
    }
    winIn_ = WinDelay;
}

void FollowMeCopter::fail() {
    // Set first, so that Update stops judging and cannot report the loss twice. The reason is
    // stored before LostMission runs, so it is ready for whatever that call shows.
    lost = true;
    if (Write* w = myWrite.get()) {
        w->hasFailedExplication = true;
        w->failedExplication = FailedText;
    }
    Config::failedExplication = FailedText;
    if (ManageMission* mm = Config::myMissionManager.get()) mm->LostMission();
}

}  // namespace sp
