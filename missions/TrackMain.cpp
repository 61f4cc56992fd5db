/*
 * Runs a lap race around linked nodes while tracking drift points, time and crashes. Start reads
 * the car and the mission, then OnInit subscribes to the car's events and sets up the panel.
 * Update runs the clock, goal node, laps, wrong-way check and radar, while the car's events call
 * GetDriftPoint and GetCarDamage. Passing the last node leads to courseComplete, whose delayed
 * MissionWaitEnd chooses between MissionOK and MissionFailed by the points left in
 * Config::currentScore. Running out of time or wrecking the car goes straight to MissionFailed.
 */
#include "missions/TrackMain.h"

#include <cmath>

#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "missions/ManageMission.h"
#include "missions/TrackNode.h"
#include "platform/ledsign/LedSign.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriftManager.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/PlayerMove.h"

namespace sp {

namespace {

// Null for a node without a successor, which Update takes as the end of a lap.
Transform* nextOf(const Transform* node) {
    if (!node) return nullptr;
    const TrackNode* n = node->gameObject()->GetComponent<TrackNode>();
    return n ? n->nextNode.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void TrackMain::Awake() {
    if (!trackPath) trackPath = transform()->Find("trackPath");
    if (Transform* path = trackPath.get()) firstNode = path->Find("1");
}

void TrackMain::Start() {
    myParam2Point = std::make_unique<Param2Point>();
    // A course laid out as bare children is named by its path helper, which may wake after us.
    if (!firstNode)
        if (Transform* path = trackPath.get()) firstNode = path->Find("1");
    if (!firstNode) Debug::LogError("TrackMain: the track has no node \"1\" under its path");
    // Set before the radar call, which counts on from goalNode.
    goalNode = firstNode;
    GetGoalNodeRadar();

    if (MyPlayerManager* p = Config::MyPlayer.get()) {
        myPlayer = p->transform();
        carPhysics = p->carPhysics;
        if (CarPhysics* cp = carPhysics.get()) driftManager = cp->driftManager;
    }
    if (!carPhysics) Debug::LogWarning("TrackMain: no player car; the track runs without one");

    const OneMission* m = Config::currentMISSION.get();
    if (!m) {
        // Nothing to run: a track object made without a mission (a scene test) stays idle.
        Debug::LogWarning("TrackMain: no current mission; the track stays idle");
        SetEnabled(false);
        return;
    }
    TotalDrift = m->star1;
    // During the race this holds the points still missing, so it starts at the whole goal.
    Config::currentScore = m->star1;
    Config::currentScore2 = 0;
    // Part laps are dropped: 3.7 gives 3 laps, and 0.5 gives 0, which is raised to one below.
    NbLap = int(std::floor(m->opt1));
    if (NbLap < 1) {
        Debug::LogWarning("TrackMain: mission " + std::to_string(m->Id) + " asks for " + std::to_string(NbLap) +
                          " laps; driving one");
        NbLap = 1;
    }
    TimeLeft = m->opt2;
    CarDamage = m->opt3 != 0;
    OnInit();
}

void TrackMain::OnInit() {
    CarPhysics* cp = carPhysics.get();
    // A value of 1 is an undamaged car. It is set before subscribe(), so this call cannot come
    // back through GetCarDamage as a crash.
    if (CarDamage && cp) cp->UpdateCarDamage(1);
    if (DriftManager* dm = driftManager.get()) dm->ShowCarDamage(CarDamage);
    subscribe();
    if (cp) cp->StartRace();
    if (DriftManager* dm = driftManager.get()) {
        dm->UpdateRaceLap(1, NbLap);
        dm->UpdatePointTotalRace(Mathf::RoundToInt(Config::currentScore), Mathf::RoundToInt(Config::currentScore2));
        dm->UpdateRaceTime(TimeLeft, true);
    }
    if (sp::LedSign* sign = LedSign.get())
        sign->SetText(Config::currentMISSION ? Config::currentMISSION->line1 : std::string());
    // The lap text replaces the mission name after this delay, or sooner if a lap is finished
    // first.
    Invoke("RefreshLedSign", LedRefreshDelay, &TrackMain::RefreshLedSign);
    started_ = true;
}

void TrackMain::subscribe() {
    CarPhysics* cp = carPhysics.get();
    if (!cp) return;
    // A non-zero id means already subscribed, so a repeated call adds no second handler. Crashes
    // are followed only on tracks with damage.
    if (CarDamage && !damageSub_) damageSub_ = cp->GetCarDamageFunc.Subscribe([this] { GetCarDamage(); }, this);
    if (!driftSub_) driftSub_ = cp->GetDriftPointFunc.Subscribe([this] { GetDriftPoint(); }, this);
}

void TrackMain::unsubscribe() {
    CarPhysics* cp = carPhysics.get();
    if (cp) {
        if (damageSub_) cp->GetCarDamageFunc.Unsubscribe(damageSub_);
        if (driftSub_) cp->GetDriftPointFunc.Unsubscribe(driftSub_);
    }
    // Cleared even when the car is gone, so that a later subscribe() starts afresh.
    damageSub_ = driftSub_ = 0;
}

void TrackMain::OnDisable() {
    if (!started_) return;  // never ran: the panel and the car were not touched
    unsubscribe();
    if (CarPhysics* cp = carPhysics.get()) cp->StopRace();
}

// ---------------------------------------------------------------- frame

bool TrackMain::nodePassed(const Transform* node, const Vector3& car) const {
    // Beyond the plane through the node that faces down the course.
    return Vector3::Dot(node->forward(), node->position() - car) < 0;
}

void TrackMain::Update() {
    const float dt = Time::deltaTime();
    // The cooldown runs down whatever the current step is, unlike the race clock below.
    if (waitUntilNextDamage > 0) waitUntilNextDamage -= dt;
    if (!onceMusic) {
        onceMusic = true;
        playMusic(true);
    }
    // Timers, nodes and the wrong-way rule run only while the player drives (step 1).
    const bool driving = Config::Step == Config::stepInGame;
    if (driving && !isFinished) {
        TimeLeft -= dt;
        if (TimeLeft <= 0) {
            // Held at 0 so that the panel never shows a negative time. MissionFailed sets
            // isFinished, which keeps this block from running again.
            TimeLeft = 0;
            MissionFailed(TimeUpText);
        }
    }
    DriftManager* dm = driftManager.get();
    if (dm) dm->UpdateRaceTime(TimeLeft, false);

    Transform* car = myPlayer.get();
    Transform* goal = goalNode.get();
    if (!car || !goal) return;

    // For a node at z = 100 facing +z, a car at z = 101 gives 100 - 101 = -1 and has passed; at z
    // = 99 it has not. The plane has no side limits, so driving past wide of the node counts too.
    if (driving && nodePassed(goal, car->position())) {
        // With NbLap at 2, the last node first raises currentLap to 2 and sends the goal back to
        // node 1; the next time it completes the course.
        if (Transform* next = nextOf(goal)) {
            goalNode = next;
            GetGoalNodeRadar();
        } else if (currentLap < NbLap) {
            currentLap += 1;
            goalNode = firstNode;
            RefreshLedSign();
            if (dm) dm->UpdateRaceLap(currentLap, NbLap);
        } else if (!isFinished) {
            // The goal stays on the last node afterwards, so this test can hold again on later
            // frames; isFinished keeps the course from completing twice, or after a loss.
            courseComplete();
        }
        goal = goalNode.get();
        if (!goal) return;
    }

    if (driving) {
        if (CarPhysics* cp = carPhysics.get()) {
            // The dot product of two unit rotations is the cosine of half the angle between them:
            // 90 degrees apart gives 0.71 and is fine, 150 gives 0.26 and is wrong. The absolute
            // value is needed because q and -q are the same rotation.
            bool wrong = std::fabs(Quaternion::Dot(goal->rotation(), car->rotation())) < WrongWayDot;
            if (wrong) cp->UpdateWrongWay(true, goal->position());
            else cp->UpdateWrongWay(false, Vector3::zero());
        }
    }

    // The radar arrow turns smoothly towards the node two ahead.
    if (dm && dm->myRadar) {
        RectTransform* radar = dm->myRadar.get();
        float a = radar->rotationZ();
        // Without a node two ahead, the arrow eases back to 0.
        float wanted = 0;
        if (Transform* target = goalRadar.get()) {
            myParam2Point->calculParam(car->position(), target->position(), car->eulerAngles().y);
            wanted = -myParam2Point->angleXZ;
        }
        // DeltaAngle takes the short way round: from 350 to 10 is +20 degrees, and a 0.02 s frame
        // turns 0.014 of that, or 0.28 degrees. The clamp stops a very long frame from
        // overshooting.
        radar->SetRotationZ(a + Mathf::DeltaAngle(a, wanted) * Mathf::Clamp01(dt * RadarTurnRate));
    }
}

void TrackMain::courseComplete() {
    isFinished = true;
    // Leaving stepInGame stops the clock, the node tests and the crash count at once. The drift
    // subscription stays, so GetDriftPoint can still lower currentScore until the verdict.
    Config::Step = Config::stepWinMission;
    Config::MissionStep = Config::mstepEnd;
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (PlayerMove* pm = p->playerMove.get()) pm->Reset(true);
    if (GameObject* controls = Config::AllControl.get()) controls->SetActive(false);
    CarPhysics* cp = carPhysics.get();
    if (cp && cp->thisRigidbody) cp->thisRigidbody->SetDrag(FinishDrag);
    if (AudioSource* s = GetComponent<AudioSource>()) s->Play();
    // A drift still running gets the time to be banked.
    bool drifting = cp && cp->isDrifting;
    Invoke("MissionWaitEnd", drifting ? VerdictDelayDrifting : VerdictDelay, &TrackMain::MissionWaitEnd);
}

// With nodes A, B, C linked in that order and A as the goal, the radar points at C. It gets null
// when the goal is one of the last two nodes.
void TrackMain::GetGoalNodeRadar() {
    Transform* next = nextOf(goalNode.get());
    goalRadar = next ? nextOf(next) : nullptr;
}

// ---------------------------------------------------------------- reports from the car

void TrackMain::GetDriftPoint() {
    CarPhysics* cp = carPhysics.get();
    if (!cp) return;
    const float total = float(cp->driftPointTotal);
    // With a goal of 1000, a total of 600 leaves 400. A total of 1200 gives -200, and -200 / 1000
    // * -100 is 20 % above the goal.
    const float left = TotalDrift - total;
    Config::currentScore = left;
    DriftManager* dm = driftManager.get();
    if (left <= 0) {
        // A goal of 0 would divide by zero: every point is then "above the goal" by 0 %.
        float percent = TotalDrift > 0 ? left / TotalDrift * -100.0f : 0.0f;
        Config::currentScore2 = percent;
        if (dm) dm->UpdatePointTotalRace(cp->driftPointTotal, Mathf::RoundToInt(percent));
    } else if (dm) {
        // The panel's numbers change meaning at the goal: points left and 0 before it, total and
        // percentage from then on.
        dm->UpdatePointTotalRace(Mathf::RoundToInt(left), 0);
    }
}

void TrackMain::GetCarDamage() {
    // A crash during the cooldown is dropped, not saved up, and does not restart the wait.
    if (Config::Step != Config::stepInGame || isFinished || waitUntilNextDamage > 0) return;
    CarPhysics* cp = carPhysics.get();
    if (!cp) return;
    waitUntilNextDamage = CrashCooldown;
    // The car's value is what remains, so it goes from 1 to 0.5 and then to 0, which the test
    // below treats as wrecked.
    cp->UpdateCarDamage(cp->CarDamage - CrashDamage);
    if (cp->CarDamage <= 0) {
        if (GameObject* smoke = CrashedSmokes.get()) {
            // The smoke rises where the car broke down.
            if (Transform* car = myPlayer.get()) smoke->transform()->SetPosition(car->position());
            smoke->SetActive(true);
        }
        MissionFailed(WreckedText);
    }
}

// ---------------------------------------------------------------- sign and endings

void TrackMain::RefreshLedSign() {
    sp::LedSign* sign = LedSign.get();
    if (!sign) return;
    // A three-lap race shows 1/3, 2/3 and then "Finish!"; a one-lap race goes straight to
    // "Finish!".
    if (currentLap >= NbLap) sign->SetText("Finish!");
    else sign->SetText("LAP|" + std::to_string(currentLap) + "/" + std::to_string(NbLap));
}

void TrackMain::MissionWaitEnd() {
    // Exactly 0 points left is a win, and so is a mission whose goal is 0.
    if (Config::currentScore > 0) {
        MissionFailed("Not enought Drift Points : <color=orange>" +
                      Utils::FormatSpaceNumber(Mathf::RoundToInt(Config::currentScore)) + "</color> DP left");
        return;
    }
    MissionOK();
}

void TrackMain::MissionOK() {
    CarPhysics* cp = carPhysics.get();
    const int total = cp ? cp->driftPointTotal : 0;
    // From here the score is the total banked, no longer the points left, so MissionWaitEnd must
    // test it before this call.
    Config::currentScore = float(total);
    const OneMission* m = Config::currentMISSION.get();
    Config::winNbStar = m ? InitMissions::StarsForDriftPoints(*m, float(total)) : 1;
    if (Transform* fr = ForceRespawn.get()) {
        Config::ForcePositionCopter = fr->position();
        Config::ForceRotationCopter = fr->rotation();
    }
    // Called after the score, stars and respawn pose are in Config, so they are in place when the
    // mission flow takes over.
    if (ManageMission* mm = Config::myMissionManager.get()) mm->WinMission();
    else Debug::LogWarning("TrackMain: no mission flow to report the win to");
    playMusic(false);
}

void TrackMain::MissionFailed(const std::string& msg) {
    playMusic(false);
    // Set before the loss is reported, so neither the clock nor another crash can report a second
    // one.
    isFinished = true;
    Config::failedExplication = msg;
    if (ManageMission* mm = Config::myMissionManager.get()) mm->LostMission();
    else Debug::LogWarning("TrackMain: no mission flow to report the loss to");
}

void TrackMain::playMusic(bool play) {
    // Without a mission manager or a music source, the call does nothing.
    ManageMission* mm = Config::myMissionManager.get();
    AudioSource* music = mm ? mm->audioMusic.get() : nullptr;
    if (!music) return;
    if (play) music->Play();
    else music->Stop();
}

}  // namespace sp
