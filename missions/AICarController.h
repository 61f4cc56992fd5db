#pragma once
// The driver of a computer-driven car of the pursuits: the fugitive of an arrest, the
// police car of a shake-off, the lead car of a follow mission. It follows a route of
// waypoints (route mode) or chases a target, the player's car by default (chase mode),
// steers round obstacles with six forward rays, slows down in brake zones, reverses out
// when stuck, gives up a chase after a while, can turn into a ghost that passes through
// scenery when it falls far behind, and crashes when rammed hard by the player. It drives
// the car through its SimpleCarPhysic.
//
// The mission it belongs to (an ArrestMain or ShakeoffMain above it) is told of every
// physics step of contact with the player's car. Missions hold it by Ref: a car removed
// from play reads as null.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "missions/Param2Point.h"
#include "missions/SimpleCarPhysic.h"

namespace sp {

class ArrestMain;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
class ShakeoffMain;
class SimpleCarPhysic;
class Transform;
struct Collision;

class AICarController : public Component {
public:
    enum AIType { FollowWaypoints = 0, ChasePlayer = 1 };

    static constexpr int GhostLayer = 16;
    static constexpr float GhostDistance = 70;      // m from the aim before it turns into a ghost
    static constexpr float StopCrashTime = 9;       // s standing still in all before it crashes
    static constexpr float PlayerFarDistance = 90;  // m: WaitIfPlayerTooFar halves the top speed beyond
    static constexpr float GiveUpSpeedShare = 0.6f;
    static constexpr float GhostSpeedShare = 1.5f;

    // ----- layout data -----
    int _AIType = FollowWaypoints;
    std::vector<Ref<Transform>> waypointsContainer;  // the route, in driving order
    int currentWaypoint = 0;
    Ref<Transform> targetChase;  // chased in chase mode; the player's car when empty
    int obstacleLayers = ~((1 << 2) | (1 << 4) | (1 << 8) | (1 << 9) | (1 << GhostLayer));
    float wideRayLength = 20, tightRayLength = 20, sideRayLength = 3;
    float originalMaxSpeed = 100;  // km/h
    int nbLap = 1;
    int lap = 0;
    float waitBegin = 0;
    Ref<GameObject> Gyrophare;  // the police light, hidden when it stops
    float SteerATT = 1.5f, SteerACC = 0.3f;
    bool canTroughObject = false;
    bool CrashIfStoped = true;
    bool AvoidObject = true;
    bool WaitIfPlayerTooFar = false;
    std::vector<Ref<Collider>> allCollider;  // empty: every collider of the car
    float TimeBeforeGiveUp = 120;
    float BeginForward = 0;
    float nextWaypointPassRadius = 40;
    float OffsetCheckpointPos = 0;
    bool carCanCrash = false;
    Ref<GameObject> crashedSmokes;
    float minSpdForCrash = 10;  // m/s of impact by the player's car
    Ref<AudioSource> engineSound, crashSound;

    // ----- state -----
    bool ignoreWaypointNow = false;
    Vector3 currentCheckpointPos;
    float Speed = 0;  // km/h
    bool IsCrashed = false, IsFinnished = false, IsGiveUp = false, IsTransparent = false;
    float steerInput = 0, gasInput = 0, brakeInput = 0;
    float currentMaxSpeed = 100, maximumSpeedDiv36 = 100 / 3.6f;
    float rayInput = 0;
    bool raycasting = false;
    float resetTime = 0;
    float maximumSpeedInBrakeZone = 0;
    bool inBrakeZone = false;
    Param2Point myParam2Point;
    float countArreter = 0, countBegin = 0;
    float steerWhenFinish = 1;
    float ForceBrake = 0, ForceBrakeDelay = 0.2f;
    Ref<ShakeoffMain> myShakeMain;
    Ref<ArrestMain> myArrestMain;
    Ref<Transform> myPlayer;

    // ----- operations -----
    void ForceFinnish();         // stop: police light off, finished
    void ForceFinnishCrashed();  // crash now
    // A brake zone's limit while the car is inside it (km/h); 0 or less means stop.
    void EnterBrakeZone(float limitKmh);
    void ExitBrakeZone();
    // The distance the player's car is from this one, on the ground (m).
    float DistanceToPlayer() const;
    SimpleCarPhysic* carController() const { return carController_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;

private:
    void GoingCrash();
    void navigation(float dt);
    void avoidance();
    void feedWheels(float dt);
    void stuckCheck(float dt);
    void aimAtWaypoint();
    void setGhost(bool on);
    bool isPlayer(const Collision& c) const;
    float bearingTo(const Vector3& p);

    Ref<SimpleCarPhysic> carController_;
    Ref<Rigidbody> rigid_;
    std::vector<int> ownLayers_;  // each collider's own layer, for when a ghost turns solid
    bool started_ = false;
    float wheelSteer_ = 0;
};

}  // namespace sp
