#pragma once
// The simpler, velocity-driven copter: four speed integrators (yaw, vertical, forward,
// sideways) fed by the forces its mediator (PlayerMoveCopter) sets; every fixed step the
// rigid body's velocity is overwritten with them (no forces), a small bob runs while it
// hovers still, and a separate model ("ApacheModele") tilts for show. It starts landed
// (kinematic) and lands on a flat enough layer-9 contact while almost stopped; water
// (layer 4) and fall volumes (layer 19) drop it under gravity. Angles in degrees, yaw
// speeds in degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class AudioSource;
class Collider;
class Rigidbody;
class Transform;
struct Collision;

class CopterPhysique : public Component {
public:
    static constexpr float MAXPSEED_ROTATION = 49;
    static constexpr float ATTENUATION_TRANSLATION = 6;
    static constexpr float ATTENUATION_ALTITUDE = 5.8f;
    static constexpr float ATTENUATION_ROTATION0 = 20;
    static constexpr float ACCELERATION_ROTATION = 139;

    float MAXPSEED_ALTITUDE = 7.7f;
    float MAXPSEED_TRANSLATION = 8.8f;
    float MAXPSEED_STRAFE = 7.2f;
    float ATTENUATION_ROTATION = 35;
    float ACCELERATION_TRANSLATION = 25;
    float ACCELERATION_ALTITUDE = 15;
    float MAX_ROTATION_Z = 14;
    float MAX_ROTATION_Y = 13;
    float MAX_ACCROTATION_HELIZ = 20;
    float MAX_ACCROTATION_HELIY = 15;

    float forceX = 0, forceY = 0, forceZ = 0, forceXZ = 0;
    float vitesseX = 0, vitesseY = 0, vitesseZ = 0, vitesseXZ = 0;
    Vector3 moveVel;
    float delatTime = 0;
    bool isStable = false;
    float countStable = 0;
    float sensStable = 1;
    int Atterissage = 1;  // 1 landed, 0 flying
    bool stepAtterissage = false;
    float rotHeliZ = 0, rotHeliY = 0;
    float goalRotHeliZ = 0, goalRotHeliY = 0;
    // Idle wobble of the model: pitch, then roll.
    bool onceStable = false;
    float countStableX = 0, altitudeStable = 0, initposStableX = 0, sens = 1;
    bool onceStableZ = false;
    float countStableZ = 0, altitudeStableZ = 0, initposStableZ = 0, sensZ = -1;
    bool gravityOn = false;  // falling: the fixed step no longer drives it

    Ref<Transform> model;  // "ApacheModele"
    Ref<AudioSource> emitter;
    Ref<Collider> lastLanding;

    void setForce(int axis, float f);
    void setGoalRotZ(float t);
    void setGoalRotY(float p);
    void Reset(bool ForceRotation);
    void ResetForce();
    void HeliFailedFall();
    bool isAlmostStop() const;
    static bool isHorizontale(const Vector3& normal);
    static float attenuation(float v, float a);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void OnTriggerEnter(Collider* other) override;

private:
    float rotateHeliZ(float dt);
    float rotateHeliY(float dt);
    void landingContact(const Collision& c);
    void fall(float drag, float angularDrag);
    Ref<Rigidbody> rb_;
};

}  // namespace sp
