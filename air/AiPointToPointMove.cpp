/*
 * Steers by switching AiMove's commands fully on or off, comparing the remaining angle, height and
 * distance with what the present speeds would still cover. It reads the forces back from
 * AiPhysique to know which commands are in effect, so go must be called repeatedly for a command
 * to be released in time. With a component or the transform absent it commands nothing and returns
 * 0.
 */
#include "air/AiPointToPointMove.h"

#include <cmath>

#include "air/AiMove.h"
#include "air/AiPhysique.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sp {

namespace {
float sgn(float x) { return x >= 0 ? 1.0f : -1.0f; }
}  // namespace

void AiPointToPointMove::Awake() {
    if (!aiMove) aiMove = GetComponent<AiMove>();
    if (!aiPhysique) aiPhysique = GetComponent<AiPhysique>();
    if (!ai) ai = transform();
}

float AiPointToPointMove::go(const Vector3& goal) {
    AiMove* mv = aiMove.get();
    AiPhysique* p = aiPhysique.get();
    Transform* t = ai.get();
    if (!mv || !p || !t) return 0;
    param.calculParam(t->position(), goal, t->eulerAngles().y);

    // Coasting distance under constant drag: a yaw speed of 49 with attenuation 35 still turns 49
    // * 49 / 70 = 34.3 degrees.
    distanceRotationForDcc = p->vitesseX * p->vitesseX / (2 * p->ATTENUATION_ROTATION);
    distanceTransForDcc = p->vitesseZ * p->vitesseZ / (2 * p->ATTENUATION_TRANSLATION);
    distanceAltitudeForDcc = p->vitesseY * p->vitesseY / (2 * p->ATTENUATION_ALTITUDE);

    const float a = param.angleXZ;
    if (std::fabs(a) > distanceRotationForDcc && std::fabs(a) >= 2) {
        tmpSign = sgn(a);
        // A command is sent only when none is active or the direction flips. Inside 2 degrees but
        // beyond the coasting angle neither branch applies and the force stays as it is.
        if (p->forceX == 0 || sgn(p->forceX) != tmpSign) mv->Tourner(tmpSign);
    } else if (std::fabs(a) <= distanceRotationForDcc && p->forceX != 0) {
        mv->Tourner(0);
    }

    const float dy = param.distanceY;
    if (std::fabs(dy) > distanceAltitudeForDcc && std::fabs(dy) >= 2) {
        tmpSign = sgn(dy);
        if (p->forceY == 0 || sgn(p->forceY) != tmpSign) mv->Altitude(tmpSign);
    } else if (std::fabs(dy) <= distanceAltitudeForDcc && p->forceY != 0) {
        mv->Altitude(0);
    }

    if (std::fabs(a) < 70) {
        if (param.distanceXZ > distanceTransForDcc && p->forceZ == 0) mv->Avancer(1);
        else if (param.distanceXZ <= distanceTransForDcc && p->forceZ != 0) mv->Avancer(0);
    }
    return param.maxDistance();
}

}  // namespace sp
