/*
 * Turns device commands into calls on the car, the camera and the lights, with Config::Step gating
 * everything but Reset. StartMe has to run first: it looks up these partners and leaves the car
 * held by the brake until the first real throttle releases it. Partners are fetched through their
 * references at each use, so a command whose partner is gone does nothing.
 */
#include "vehicle/PlayerMove.h"

#include <cmath>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GyroManage.h"

namespace sp {

namespace {
bool driving() { return Config::Step == Config::stepInGame; }
bool placedOrDriving() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }
// NaN and infinity count as zero, so a broken axis value coasts and can't start the game.
bool isZero(float f) { return !std::isfinite(f) || std::fabs(f) <= 1e-6f; }
float signOf(float f) { return f >= 0 ? 1.0f : -1.0f; }  // sign(0) is +1
}  // namespace

void PlayerMove::refreshBreakPicture(bool on) {
    if (IControlLayer* g = myGui.get()) g->RefreshBreakTexture(on);
}

void PlayerMove::StartMe() {
    myCar = GetComponent<CarPhysics>();
    GameObject* cam = GameObject::Find("Main Camera");
    myCameraMove = cam ? cam->GetComponent<CameraMove>() : nullptr;
    myGyrophare = GetComponent<GyroManage>();
    if (GetButtons* gb = GetButtons::Find()) {
        myGui = gb->myGui.component();
        myDialogs = gb->myDialogs.component();
    }
    // Curves set on the camera object replace the straight-line defaults; without that component
    // the defaults stay.
    if (ControlSettings* cs = cam ? cam->GetComponent<ControlSettings>() : nullptr) {
        TURN_CURVE_WHEEL = cs->TURN_CURVE_WHEEL;
        TURN_CURVE_TILT = cs->TURN_CURVE_TILT;
    }
    isBreaking = true;
    if (CarPhysics* car = myCar.get()) car->InputBreak(1);
    refreshBreakPicture(!isBreaking);
}

void PlayerMove::Forward(float force) {
    CarPhysics* car = myCar.get();
    if (driving()) {
        if (!car) return;
        if (isZero(force)) {
            car->InputMotor(0);
            car->AddInertie(true);  // coasting
        } else {
            // Only the sign counts: 0.2 gives 1 and -0.2 gives -1.
            car->InputMotor(force >= 0 ? 1.0f : -1.0f);
            car->AddInertie(false);
        }
    } else if (Config::Step == Config::stepInGameButNotReady && !isZero(force)) {
        // The first throttle starts the game; it drives from the next frame on.
        Config::Step = Config::stepInGame;
        isBreaking = false;
        if (car) car->InputBreak(0);
        refreshBreakPicture(true);
    }
}

void PlayerMove::Turn(float force) {
    if (!driving()) return;
    CarPhysics* car = myCar.get();
    if (!car) return;
    if (!std::isfinite(force)) force = 0;
    float steer;
    // The curves get the magnitude and the sign is put back afterwards, so one curve serves both
    // directions: with the default line, -0.5 in mode 0 or 2 steers -0.5. Any other mode scales
    // directly, so 1 steers 0.7.
    switch (Config::PadMode) {
        case 2: steer = signOf(force) * TURN_CURVE_WHEEL.Evaluate(std::fabs(force)); break;
        case 0: steer = signOf(force) * TURN_CURVE_TILT.Evaluate(std::fabs(force)); break;
        default: steer = force * ButtonSteerFactor; break;
    }
    car->InputSteer(steer);
}

void PlayerMove::Handbrake(float force) {
    if (!driving()) return;
    if (CarPhysics* car = myCar.get()) car->InputBreak(std::isfinite(force) ? Mathf::Clamp01(force) : 0.0f);
}

void PlayerMove::Breaks() {
    if (!placedOrDriving()) return;
    GyroManage* g = myGyrophare.get();
    if (!g) return;
    bool on = g->SetGyro();
    refreshBreakPicture(!on);
}

void PlayerMove::ResetView(bool b) {
    if (!placedOrDriving()) return;
    if (CameraMove* c = myCameraMove.get()) c->isRetourAngleNormal = b;
}

void PlayerMove::RotateView(float x, float y) {
    if (!placedOrDriving()) return;
    // A drag must not turn the camera behind an open achievement dialog.
    if (IDialogState* d = myDialogs.get(); d && d->activeAchievement()) return;
    if (CameraMove* c = myCameraMove.get()) c->setRotate(Vector3(x, y, 0));
}

// There is no step check, so mission code can stop the car in whatever step it has already set.
void PlayerMove::Reset(bool turn) {
    if (CarPhysics* car = myCar.get()) {
        car->InputMotor(0);
        car->InputSteer(turn ? ResetSteer * float(Utils::nbRandomSens()) : 0.0f);
        car->InputBreak(1);
    }
    if (GyroManage* g = myGyrophare.get()) g->SetForceGyro(false);
    refreshBreakPicture(true);
}

}  // namespace sp
