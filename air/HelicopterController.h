#pragma once
// The player's helicopter, on its root next to the rigid body. Four stick values
// (altitude, forward, turn, strafe, each -1..1) are smoothed into "inertia" values that
// ramp up and decay at fixed rates; every fixed step they become lift, forward push, yaw
// torque and sideways push, the visible pitch and roll are set on the body directly and a
// three-frequency turbulence shakes it while it hovers. The engine spins up from rest to
// hover power before the helicopter can leave the ground. Contacts decide between a
// landing (skids on a landing surface, slow enough), sparks (rotor or body scraping) and a
// crash (too fast, water, deadly volume): a crash throws the detachable parts off, starts a
// fire or a splash and reports the mission lost. RepairRespawnHeli puts everything back.
//
// Collider tags on the helicopter: "Landing" (skids), "Body", "Pale" (rotor). World layers:
// 4 water, 9 ground and landing surfaces, 11 obstacles, 13 deadly volumes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "vehicle/IMissionFlow.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class HeliRotorController;
class Rigidbody;
class TerrainCollider;
class Transform;
class Write;
struct Collision;

class HelicopterController : public Component {
public:
    // ----- engine status -----
    static constexpr int Engine_OFF = -3;
    static constexpr int Engine_STOP = -2;
    static constexpr int Engine_IDLEGROUND = -1;
    static constexpr int Engine_START = 1;
    static constexpr int Engine_READY = 2;
    static constexpr int Engine_MAX = 3;

    static constexpr int LayerWater = 4;
    static constexpr int LayerGround = 9;
    static constexpr int LayerObstacle = 11;
    static constexpr int LayerDeadly = 13;
    static constexpr const char* WaterText = "Don't fall in the water !";

    // ----- tuning (the derived ones are rewritten by ChangeAllMaxspeed) -----
    float ALTITUDE_ACC = 12;
    float FORWARD_ACC = 100;
    float TURN_ACC = 10;
    float STRAFE_ACC = 30;
    float FORWARD_TILT_ACC = 20;
    float TURN_TILT_ACC = 30;
    float STRAFE_TILT_ACC = 15;
    float turnTiltForcePercent = 2;
    float FORWARD_MAXSPEED = 30;
    float STRAFE_MAXSPEED = 12;
    float BACKWARD_MAXSPEED = 12;
    float TURN_MAXSPEED = 1;
    float LAND_MAXSPEED = 13;
    float CRASH_LAND_MAXSPEED = 13;
    float CRASH_MAXSPEED = 25;
    float FORWARD_INERTIE_ACC = 1;
    float TURN_INERTIE_ACC = 2;
    float STRAFE_INERTIE_ACC = 5;
    float ALTITUDE_INERTIE_ACC = 2;
    float FORWARD_INERTIE_ATT = 2;
    float TURN_INERTIE_ATT = 2;
    float STRAFE_INERTIE_ATT = 2;
    float ALTITUDE_INERTIE_ATT = 2;
    float rotatePaleStart = 90;
    float rotatePaleIdle = 50;
    float rotatePaleForce = 50;
    float rotatePale2Percent = 2;
    float forceUp_turbulance = 0.5f;
    float forceTurn_turbulance = 0.5f;
    float StatusEngineIdlePercent = 0.5f;
    float CoefPaleTurnSlow = 1;
    float ForceDrag = 0;
    bool CanCrash = true;

    // ----- read-outs (fixed step) -----
    float SpeedForward = 0;
    float SpeedForward01 = 0;
    float SpeedTurn = 0;
    float SpeedStrafe = 0;
    float SpeedAltitude = 0;
    float SpeedTotal = 0;
    float SpeedEngine = 0;
    float SpeedPale = 0;
    float GroundDistance = 300;

    // ----- state -----
    bool IsOnGround = true;
    bool IsCrashing = false;
    bool CrashWater = false;
    int EngineStatus = Engine_OFF;
    bool ForceStopEngine = false;
    bool IsPaleContact = false;
    int NbCollision = 0;

    // ----- stick inputs -----
    float forceAltitude = 0;
    float forceForward = 0;
    float forceRight = 0;
    float forceStrafe = 0;
    float tempestRight = 0;  // wind added to the turn input by missions

    // ----- scene references -----
    Ref<AudioSource> SoundPale;
    Ref<AudioSource> SoundStartStopCrash;
    Ref<AudioSource> SoundGroundHit;
    std::shared_ptr<AudioClip> audioStart, audioStop, audioCrash;
    Ref<HeliRotorController> MainRotorController;
    Ref<HeliRotorController> MainRotorController2;
    Ref<HeliRotorController> SubRotorController;
    Ref<Transform> CenterMass;
    Prefab FireEffect;
    Ref<GameObject> SparksEffects;
    Prefab SplashEffect;
    Ref<Transform> Pale1ColForSparks;
    std::vector<Ref<GameObject>> DetachDetailObject;
    Ref<GameObject> PropSlow, PropFast, PropSlow2, PropFast2;

    // ----- internal state (public for missions, tools and tests) -----
    std::vector<Ref<GameObject>> DetachDetailObjectClone;
    Vector2 hMove;  // x smoothed turn, y smoothed forward
    float hStrafe = 0;
    float hAltitude = 0;
    Vector2 hTilt;  // x roll, y pitch, degrees
    float hTurn = 0;
    float goalHeight = 0;
    float baseGravity = 15;
    float countTurb1 = 0, countTurb2 = 0, countTurb3 = 0;
    float addTurbX = 0, addTurbY = 0;
    float initDrag = 0, initAngularDrag = 0;
    int layerMaskGun = 4624;  // layers 4, 9 and 12
    Ref<GameObject> fireEffect;
    float FORWARD_MAXSPEED_SQUARE = 900;
    Vector3 paleContactPos;
    Ref<TerrainCollider> terrain;
    // How many times the helicopter crashed or landed since it was made (the demo and
    // the bot read them).
    int crashCount = 0;
    int landingCount = 0;

    // What a mission may change on the helicopter (top speed, drag, the forced engine
    // stop, crashes, wind), kept when the player boards and put back when the mission
    // ends, is abandoned or the helicopter is left.
    struct Tuning {
        float forwardMaxSpeed = 30;
        float forceDrag = 0;
        bool forceStopEngine = false;
        bool canCrash = true;
        float tempestRight = 0;
    };
    Tuning SaveTuning() const;
    void RestoreTuning(const Tuning& t);

    // ----- operations -----
    void SetForceAltitude(float f) { forceAltitude = f; }
    void SetForceForward(float f) { forceForward = f; }
    void SetForceRight(float f) { forceRight = f; }
    void SetForceStrafe(float f) { forceStrafe = f; }
    void SetForceReset();
    void ChangeAllMaxspeed();
    void ChangeBackwardMaxspeed();
    void StartAir();
    void StopSounds();
    void RepairRespawnHeli();
    void InitHeli();
    void statusGround(bool onGround);
    void setCrash();
    void ExplodeMesh();
    void SetProp(bool fast);

    Rigidbody* body() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void OnTriggerEnter(Collider* other) override;

private:
    void smoothInputs(float dt);
    void engineGround(float dt);
    void engineAir(float dt);
    void lift(float dt);
    void moveAndTurn(float dt);
    void strafe();
    void tilt(float dt);
    void turbulence(float dt);
    void rotorAndSound();
    void groundRay();
    bool landingTest(const Collider* other, const Vector3& contactPoint) const;
    bool pairOf(const Collision& c, const Collider*& own, const Collider*& other) const;
    void setPaleContactPos(const Vector3& p);
    void sparks(bool on);
    void reportLost();

    Ref<Rigidbody> rb_;
    PartnerRef<IMissionFlow> missions_;
    Ref<Write> writer_;
};

}  // namespace sp
