#pragma once
// The input mediator of the player's helicopter. Every input device (keys, gamepad,
// on-screen sticks, the helicopter bot) calls it with raw stick values; it shapes them
// through the response curves of the control settings and writes them into the
// HelicopterController on the same object:
//   step 1 (flying): the shaped values reach the helicopter;
//   step 5 (placed): the first non-zero input only starts the game (step 1);
//   steps 1 and 5: the camera drag, the view reset and the whole map work.
// The second button goes to the helicopter mission that is running, looked up by the
// mission's type among the handlers the missions register; with no mission running
// (free flight) it does nothing.
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace sp {

class CameraMove;
class HelicopterController;
class MapGui;

class PlayerMoveCopter2 : public Component {
public:
    Ref<HelicopterController> copterPhysique;
    Ref<CameraMove> myCameraMove;
    Ref<MapGui> myMap;
    AnimationCurve FORWARD_CURVE = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve TURN_CURVE = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve STRAFE_CURVE = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve THRUST_CURVE = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve GYRO_CURVE = AnimationCurve::Linear(0, 0, 1, 1);
    float forceAltitude = 0;  // last raw altitude input
    float tmpForce = 0;

    // The second button of each helicopter mission type (the rescue winch, the water
    // bucket, the magnet...): the mission's controller registers it while it runs.
    struct SecondButton {
        Ref<Component> owner;
        std::function<void()> press;
    };
    std::map<int, SecondButton> secondButtons;
    void RegisterSecondButton(int missionType, Component* owner, std::function<void()> press);

    void Altitude(float f);
    void Strafe(float f);
    void Forward(float f);
    void Turn(float f);
    void ResetView(bool b);
    void RotateView(float x, float y);
    void Reset();
    void Repair();
    void ShowMap(bool b);
    void SecondBT();

    // curve(c, f) = sign(f) * c(|f|), sign(0) = +1.
    static float Shape(const AnimationCurve& c, float f);

    void Awake() override;

private:
    bool pass(float f);  // step handling shared by the four sticks
    HelicopterController* heli();
};

}  // namespace sp
