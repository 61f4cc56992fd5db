/*
 * Translates stick values into AiPhysique calls and computes no motion itself. A command's force
 * stays set after the call, and Update and FixedUpdate let the physics act on it. Strafe and
 * Tourner share one roll goal and use each other's last stored input to decide who sets it.
 */
#include "air/AiMove.h"

#include <cmath>

#include "air/AiPhysique.h"
#include "air/HeliRotateX.h"
#include "air/HeliRotateY.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sp {

void AiMove::Awake() {
    if (!aiPhysique) aiPhysique = GetComponent<AiPhysique>();
    if (!audio) audio = GetComponent<AudioSource>();
    if (!pale1)
        for (HeliRotateY* r : GetComponentsInChildren<HeliRotateY>(true))
            if (r->gameObject()->name == "ai_pale1") pale1 = r;
    if (!pale2)
        for (HeliRotateX* r : GetComponentsInChildren<HeliRotateX>(true))
            if (r->gameObject()->name == "ai_pale2") pale2 = r;
}

void AiMove::Altitude(float f) {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    p->setForce(2, coefForce * f);
    if (AudioSource* a = audio.get()) a->pitch = 1 + 0.5f * f;
    if (HeliRotateY* r = pale1.get()) r->setSpeed(f);
    if (HeliRotateX* r = pale2.get()) r->setSpeed(f);
}

void AiMove::Strafe(float f) {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    p->setForce(4, coefForce * f);
    // Strafe banks the model only while the last turn input is under 0.4. With the default
    // settings Strafe(1) asks for 19 * 0.7 = 13.3 degrees, clamped to 13.
    if (std::fabs(rotYPadValue) < 0.4f) p->setGoalRotY(coefForce * f);
    rotYAccValue = f;
}

void AiMove::Avancer(float f) {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    p->setForce(3, coefForce * f);
    p->setGoalRotZ(coefForce * f);
}

void AiMove::Tourner(float f) {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    p->setForce(1, coefForce * f);
    rotYPadValue = f;
    // A turn above 0.6 takes the roll goal from any strafe; a weaker one gets it only while the
    // strafe input is under 0.4.
    if (std::fabs(f) > 0.6f || std::fabs(rotYAccValue) < 0.4f) p->setGoalRotY(coefForce * f);
}

void AiMove::Uturn(int dir) {
    if (AiPhysique* p = aiPhysique.get()) p->fctMakeDemiTour(dir);
}

void AiMove::AllStop() {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    // Only the forces end here; the speeds remain and die away through attenuation.
    for (int axis = 1; axis <= 4; ++axis) p->setForce(axis, 0);
    p->goalRotHeliZ = 0;
    p->goalRotHeliY = 0;
}

void AiMove::Update() {
    if (AiPhysique* p = aiPhysique.get()) p->UpdateMe();
}

void AiMove::FixedUpdate() {
    if (AiPhysique* p = aiPhysique.get()) p->FixedUpdateMe();
}

}  // namespace sp
