#pragma once
// The computer-flown copter's motion: four speed integrators (yaw, vertical, forward,
// sideways) fed by the forces its mediator (AiMove) sets, written straight into the rigid
// body's velocity every fixed step (no forces), with a scripted U-turn and a separate
// model ("AIModele") tilted for show. Angles in degrees, yaw speeds in degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Rigidbody;
class Transform;

class AiPhysique : public Component {
public:
    float MAXPSEED_ALTITUDE = 7.7f;
    float MAXPSEED_ROTATION = 49;
    float MAXPSEED_TRANSLATION = 8.8f;
    float MAXPSEED_STRAFE = 7.2f;
    float ATTENUATION_TRANSLATION = 6.25f;
    float ATTENUATION_ALTITUDE = 5.8f;
    float ATTENUATION_ROTATION = 35;
    float ATTENUATION_ROTATION0 = 20;  // not used by the AI copter
    float ACCELERATION_TRANSLATION = 25;
    float ACCELERATION_ALTITUDE = 15;
    float ACCELERATION_ROTATION = 139;
    float MAX_ROTATION_Z = 14;
    float MAX_ROTATION_Y = 13;
    float MAX_ACCROTATION_HELIZ = 20;
    float MAX_ACCROTATION_HELIY = 15;
    float ratioSpeed = 1;

    float forceX = 0, forceY = 0, forceZ = 0, forceXZ = 0;
    float vitesseX = 0, vitesseY = 0, vitesseZ = 0, vitesseXZ = 0;
    Vector3 moveVel;
    float delatTime = 0;
    float rotHeliZ = 0, rotHeliY = 0;
    float goalRotHeliZ = 0, goalRotHeliY = 0;
    int makeDemiTour = 0;  // 0 none, else the turn direction
    float demiTourCount = 0;
    bool demiTourOnce = false;
    float lastposition = 0;
    Ref<Transform> model;  // "AIModele"

    void setForce(int axis, float f);
    void setGoalRotZ(float t);
    void setGoalRotY(float p);
    void fctMakeDemiTour(int dir);
    void FixedUpdateMe();
    void UpdateMe();

    static float attenuation(float v, float a);

    void Awake() override;
    void Start() override;

private:
    float rotateHeliZ(float dt);
    float rotateHeliY(float dt);
    void turnBy(float degrees);
    Ref<Rigidbody> rb_;
};

}  // namespace sp
