/*
 * Turns raw stick values into forces and tilt goals on a CopterPhysique. The four sticks first go
 * through pass(), which holds them back until the game runs, and strafe, forward and turn also
 * stop while the copter is landed. The sticks influence one another through stored values:
 * altitude and steering look at each other's last input, and strafe and turn compete for one tilt
 * goal.
 */
#include "air/PlayerMoveCopter.h"

#include <cmath>

#include "air/CopterPhysique.h"
#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "menus/RotationModel.h"
#include "vehicle/CameraMove.h"

namespace sp {

namespace {
float copterSgn(float x) { return x >= 0 ? 1.0f : -1.0f; }
}  // namespace

void PlayerMoveCopter::Awake() {
    if (!copterPhysique) copterPhysique = GetComponent<CopterPhysique>();
    if (!emitter) emitter = GetComponent<AudioSource>();
    for (RotationModel* r : GetComponentsInChildren<RotationModel>(true)) {
        const std::string& n = r->gameObject()->name;
        if (n == "modele_pale1" && !pale1) pale1 = r;
        else if (n == "modele_pale2" && !pale2) pale2 = r;
        else if (n == "OmbrePlane" && !ombre) ombre = r;
    }
    if (!myCameraMove)
        if (GameObject* cam = GameObject::Find("Main Camera")) myCameraMove = cam->GetComponent<CameraMove>();
    // The turn dead band by screen class.
    if (Config::Tablette) {
        // Slope and offset belong together with the dead band: its edge maps to about 0 and full
        // stick to 1. Here 0.10 * 1.111 - 0.111 is roughly 0, and 1.111 - 0.111 is 1.
        cTourne = 0.10f;
        aTourne = 1.111f;
        bTourne = 0.111f;
        turnGain = 1.05f;
    } else {
        cTourne = 0.13f;
        aTourne = 1.149f;
        bTourne = 0.149f;
        turnGain = 1.2f;
    }
}

bool PlayerMoveCopter::pass(float f) {
    if (Config::Step == Config::stepInGame) return true;
    // The input that starts the game is itself dropped: the step changes but false is still
    // returned, so forces begin with the next call.
    if (Config::Step == Config::stepInGameButNotReady && f != 0) Config::Step = Config::stepInGame;
    return false;
}

bool PlayerMoveCopter::landed() const {
    const CopterPhysique* c = copterPhysique.get();
    return c && c->Atterissage == 1;
}

void PlayerMoveCopter::Altitude(float f) {
    if (!pass(f)) return;
    CopterPhysique* c = copterPhysique.get();
    if (!c) return;
    const float raw = f;
    // Stored before the shaping below, because Strafe and Turn compare against the stick and not
    // against the resulting force.
    forceAltitude = f;
    const float steer = Config::Pad == 2 ? forceTourner : forceStrafe;
    if (std::fabs(steer) > 0.4f && std::fabs(f) < 0.4f) f = 0;
    if (f != 0 && std::fabs(f) < 0.25f) f = 0.25f * copterSgn(f);
    // After the floor above, an input of 0.1 has become 0.25 and leaves here as 0.475. Full force
    // is reached from about 0.53.
    f = Mathf::Clamp(1.9f * f, -1.0f, 1.0f);
    c->setForce(2, f);
    if (AudioSource* a = emitter.get()) a->pitch = raw < 0 ? 1 + raw * 0.5f : 1 + raw;
    for (RotationModel* r : {pale1.get(), pale2.get(), ombre.get()})
        if (r) r->setSpeed(200 * f);
    if (f > 0.3f && landed()) {
        c->Atterissage = 0;  // take-off
        if (Rigidbody* rb = c->GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
    }
}

void PlayerMoveCopter::Strafe(float f) {
    if (!pass(f) || landed()) return;
    CopterPhysique* c = copterPhysique.get();
    if (!c) return;
    forceStrafe = f;
    if (Config::Pad != 2 && std::fabs(forceAltitude) > 0.5f) f = 0;
    c->setForce(4, f);
    // Turn writes the same tilt goal, so strafe sets it only while the last shaped turn is below
    // 0.4.
    if (std::fabs(rotYPadValue) < 0.4f) c->setGoalRotY(f);
    rotYAccValue = f;
}

void PlayerMoveCopter::Forward(float f) {
    if (!pass(f) || landed()) return;
    CopterPhysique* c = copterPhysique.get();
    if (!c) return;
    f = Mathf::Clamp(1.3f * f, -1.0f, 1.0f);
    c->setForce(3, f);
    c->setGoalRotZ(f);
}

void PlayerMoveCopter::Turn(float f) {
    if (!pass(f) || landed()) return;
    CopterPhysique* c = copterPhysique.get();
    if (!c) return;
    forceTourner = f;
    if (Config::Pad == 2 && std::fabs(forceAltitude) > 0.5f && std::fabs(f) < 0.4f) f = 0;
    float shaped = std::fabs(f) < cTourne ? 0.0f : copterSgn(f) * (std::fabs(f) * aTourne - bTourne);
    // With the non-tablet values, 0.5 gives 0.4255 and then about 0.51 after the gain. Full stick
    // would reach 1.2 without the clamp.
    shaped = Mathf::Clamp(shaped * turnGain, -1.0f, 1.0f);
    c->setForce(1, shaped);
    rotYPadValue = shaped;
    if (std::fabs(shaped) > 0.6f || std::fabs(rotYAccValue) < 0.4f) c->setGoalRotY(shaped);
}

void PlayerMoveCopter::ResetView(bool b) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (CameraMove* cm = myCameraMove.get()) cm->isRetourAngleNormal = b;
}

void PlayerMoveCopter::RotateView(float x, float y) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (CameraMove* cm = myCameraMove.get()) cm->setRotate(x, y, 0);
}

// Has no step check, so it works outside play too. The stored stick values stay as they are;
// VehicleSwitch::stopCopter zeroes them itself.
void PlayerMoveCopter::Reset() {
    CopterPhysique* c = copterPhysique.get();
    if (!c) return;
    for (int axis = 1; axis <= 4; ++axis) c->setForce(axis, 0);
    c->goalRotHeliZ = c->goalRotHeliY = 0;
}

}  // namespace sp
