/*
 * Passes stick values through response curves into the force fields of a HelicopterController,
 * which is looked up again whenever the reference is empty. The four sticks share the step check
 * in pass(), while reset and repair go straight through in any step. Altitude leaves its raw value
 * behind for Strafe to read. The second button is routed through a table that missions fill by
 * type.
 */
#include "air/PlayerMoveCopter2.h"

#include <cmath>

#include "air/HelicopterController.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "missions/MapGui.h"
#include "vehicle/CameraMove.h"
#include "vehicle/ControlSettings.h"

namespace sp {

// The curve is read with the magnitude and the sign is put back afterwards, so a curve covering 0
// to 1 serves both directions: -0.5 on the linear default gives -0.5. NaN and infinity become 0
// and so never reach the helicopter.
float PlayerMoveCopter2::Shape(const AnimationCurve& c, float f) {
    if (!std::isfinite(f)) return 0;
    const float s = f >= 0 ? 1.0f : -1.0f;
    return s * c.Evaluate(std::fabs(f));
}

void PlayerMoveCopter2::Awake() {
    if (!copterPhysique) copterPhysique = GetComponent<HelicopterController>();
    if (GameObject* cam = GameObject::Find("Main Camera")) {
        if (!myCameraMove) myCameraMove = cam->GetComponent<CameraMove>();
        // Without a ControlSettings on the camera object the linear default curves stay in use.
        if (ControlSettings* cs = cam->GetComponent<ControlSettings>()) {
            FORWARD_CURVE = cs->FORWARD_CURVE;
            TURN_CURVE = cs->TURN_CURVE;
            STRAFE_CURVE = cs->STRAFE_CURVE;
            THRUST_CURVE = cs->THRUST_CURVE;
            GYRO_CURVE = cs->GYRO_CURVE;
        }
    }
    if (!myMap)
        if (GameObject* m = GameObject::Find("MapButton")) myMap = m->GetComponent<MapGui>();
}

// Repeats the lookup from Awake, so a controller added to the object later is still found. Callers
// must handle null.
HelicopterController* PlayerMoveCopter2::heli() {
    if (!copterPhysique) copterPhysique = GetComponent<HelicopterController>();
    return copterPhysique.get();
}

bool PlayerMoveCopter2::pass(float f) {
    if (Config::Step == Config::stepInGame) return true;
    if (Config::Step == Config::stepInGameButNotReady && f != 0) Config::Step = Config::stepInGame;
    return false;
}

void PlayerMoveCopter2::Altitude(float f) {
    if (!pass(f)) return;
    // The raw value is kept because Strafe tests the stick position, not the curve's result.
    forceAltitude = f;
    if (HelicopterController* h = heli()) h->forceAltitude = Shape(THRUST_CURVE, f);
}

void PlayerMoveCopter2::Strafe(float f) {
    if (!pass(f)) return;
    // A strong climb or descent takes priority over strafing: with altitude at 0.6, a strafe of
    // 0.8 is sent as 0.
    if (std::fabs(forceAltitude) > 0.5f) f = 0;
    if (HelicopterController* h = heli()) h->forceStrafe = Shape(STRAFE_CURVE, f);
}

void PlayerMoveCopter2::Forward(float f) {
    if (!pass(f)) return;
    if (HelicopterController* h = heli()) h->forceForward = Shape(Config::PadMode == 2 ? GYRO_CURVE : FORWARD_CURVE, f);
}

void PlayerMoveCopter2::Turn(float f) {
    if (!pass(f)) return;
    if (HelicopterController* h = heli()) h->forceRight = Shape(Config::PadMode == 2 ? GYRO_CURVE : TURN_CURVE, f);
}

void PlayerMoveCopter2::ResetView(bool b) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (CameraMove* c = myCameraMove.get()) c->isRetourAngleNormal = b;
}

void PlayerMoveCopter2::RotateView(float x, float y) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (CameraMove* c = myCameraMove.get()) c->setRotate(x, y, 0);
}

void PlayerMoveCopter2::Reset() {
    if (HelicopterController* h = heli()) h->SetForceReset();
}

void PlayerMoveCopter2::Repair() {
    if (HelicopterController* h = heli()) h->RepairRespawnHeli();
}

// Hiding works in any step, so a map that is open can still be closed after play stops. A request
// to show it outside steps 1 and 5 ends up hiding it.
void PlayerMoveCopter2::ShowMap(bool b) {
    MapGui* m = myMap.get();
    if (!m) return;
    if (b && (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady)) m->wholemapShow();
    else m->wholemapHide();
}

void PlayerMoveCopter2::RegisterSecondButton(int missionType, Component* owner, std::function<void()> press) {
    // A second registration for the same mission type replaces the first.
    secondButtons[missionType] = SecondButton{owner, std::move(press)};
}

void PlayerMoveCopter2::SecondBT() {
    // Free flight has no mission: nothing to route to.
    const OneMission* m = Config::currentMISSION.get();
    if (!m) return;
    auto it = secondButtons.find(m->Type);
    // Using find avoids inserting an empty entry for an unregistered type. The owner is tested
    // before the call because the handler belongs to that component.
    if (it == secondButtons.end() || !it->second.owner || !it->second.press) return;
    it->second.press();
}

}  // namespace sp
