#pragma once
// An opponent car of the no-escape missions: it drives from check zone to check zone
// (AIChecks) and tells its mission (NoescapeMain on "Mission") when it is out or has
// escaped. It is out when it drives into water (a trigger on layer 4), into an explosive
// zone (layer 11) when canExplose, or has been slower than 1 m/s for more than 4 s in
// all: a hard ram by the player's car (PlayerHitAI) cuts its engine, so it stands and is
// out 4 s later. Reaching the end of its last check it has escaped.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class AIChecks;
class AIMoveToPoint;
class Collider;
class NoescapeMain;
class Transform;
struct Collision;

class AIMain : public Component {
public:
    static constexpr float SlowSpeed = 1;  // m/s
    static constexpr float SlowTime = 4;   // s slower than SlowSpeed in all before it is out
    static constexpr float RamSpeed = 7;   // m/s of impact by the player that stops the car

    // ----- layout data -----
    Ref<AIChecks> firstCheck;
    float waitBegin = 0;
    int modeCourse = 1;
    bool canExplose = false;
    Prefab balloonExplode;  // the burst when it is out
    float waitBeginDist = 0;
    bool DontHit = false;  // rams do not stop it
    bool WaitPlayerStart = true;

    // ----- state -----
    Vector3 vGoal;
    Ref<AIChecks> currentCheck;
    Ref<AIMoveToPoint> myAIMove;
    bool isFinnish = false, isGoal = false, inOUT = false, engineCut = false;
    float countBegin = 0;
    int nbTour = -1;
    Ref<NoescapeMain> myMission;
    Ref<Transform> myPlayer;
    float AnglePlayer = 0;
    float countArreter = 0;
    bool onceKinematic = false;
    float Speed = 0;  // m/s along its nose

    void CarDestroy();
    void ForceFinnish();
    void PlayerHitAI();
    void passGoal();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace sp
