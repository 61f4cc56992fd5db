#pragma once
// The command layer of the player's car. Every input device calls it (Forward, Turn,
// Handbrake, Breaks, ResetView, RotateView) and it decides from the game step whether and
// how a command reaches the car (CarPhysics) or the camera (CameraMove):
//   step 1 (driving): throttle, steering and handbrake reach the car;
//   step 5 (placed, held by the handbrake): the first non-zero throttle starts the game
//          (step 1) and releases the handbrake; the throttle itself acts from the next frame;
//   steps 1 and 5: the lights button and the camera drag work;
//   any other step: commands are ignored.
// Mission code calls Reset to stop the car.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "vehicle/IControlLayer.h"
#include "vehicle/IDialogState.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class CameraMove;
class CarPhysics;
class GyroManage;

class PlayerMove : public Component {
public:
    static constexpr float ButtonSteerFactor = 0.7f;  // pad mode 1
    static constexpr float ResetSteer = 0.05f;

    Ref<CameraMove> myCameraMove;
    PartnerRef<IControlLayer> myGui;
    Ref<Component> myMap;  // the map of the in-game interface (not driven from here)
    Ref<CarPhysics> myCar;
    AnimationCurve TURN_CURVE_WHEEL = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve TURN_CURVE_TILT = AnimationCurve::Linear(0, 0, 1, 1);
    bool isBreaking = false;
    Ref<GyroManage> myGyrophare;
    PartnerRef<IDialogState> myDialogs;

    void StartMe();
    void Forward(float force);    // -1..1; any non-zero value is full throttle or full brake
    void Turn(float force);       // -1..1, shaped by the pad mode
    void Handbrake(float force);  // 0..1, while driving
    void Breaks();                // the lights button
    void ResetView(bool b);
    void RotateView(float x, float y);
    void Reset(bool turn);

private:
    void refreshBreakPicture(bool on);
};

}  // namespace sp
