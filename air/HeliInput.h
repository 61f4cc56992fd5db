#pragma once
// The helicopter's desktop device: keys, gamepad and mouse, plus the on-screen sticks.
//   altitude  W / S, the gamepad's triggers (right up, left down) and left stick up/down
//   turn      A / D, the left stick sideways
//   forward   up / down arrows, the right stick up/down
//   strafe    left / right arrows (and Q / E), the right stick sideways
//   second    Space, the pad's bottom face button (the mission's tool)
//   repair    R, the pad's left face button
//   vehicle   F, the left shoulder button: into the helicopter at a helipad, back to the car
// The names are bindings ("HeliAltitude", "HeliTurn", "HeliForward", "HeliStrafe",
// "HeliSecond", "HeliRepair", "Vehicle") saved with the car's in the preferences; a saved set
// from before the helicopter gets them added. Dragging with the left mouse button swings
// the camera. The touch sticks (if the scene has them) add their values.
// On the light copter the same device feeds its mediator (PlayerMoveCopter) instead; there
// the repair key asks the copter's pad to take a fallen copter back (`repairAsked`).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class InputBindings;
class PlayerMoveCopter;
class PlayerMoveCopter2;

class HeliInput : public Component {
public:
    static constexpr const char* AltitudeAxis = "HeliAltitude";
    static constexpr const char* TurnAxis = "HeliTurn";
    static constexpr const char* ForwardAxis = "HeliForward";
    static constexpr const char* StrafeAxis = "HeliStrafe";
    static constexpr const char* SecondButton = "HeliSecond";
    static constexpr const char* RepairButton = "HeliRepair";
    static constexpr const char* VehicleButton = "Vehicle";  // F, the left shoulder: board / leave

    // What the on-screen sticks add this frame (each -1..1); the touch layer writes them.
    float touchAltitude = 0, touchTurn = 0, touchForward = 0, touchStrafe = 0;
    bool touchSecond = false, touchRepair = false;

    Ref<PlayerMoveCopter2> mediator;
    Ref<PlayerMoveCopter> lightMediator;  // the light copter's, when there is no `mediator`
    bool repairAsked = false;             // light copter: the repair key was pressed
    float previousX = 0, previousY = 0;
    bool leftClick = false;
    float TOUCH_SCALE_FACTOR = 0.2f;
    // Off while a bot or a test flies the helicopter through the mediator itself.
    bool readDevices = true;

    // Adds the helicopter's bindings to a set that lacks them; true when something was added.
    static bool AddMissing(InputBindings& b);
    // Makes sure the live set has them (saved when added).
    static void EnsureBindings();

    void UpdateMe(PlayerMoveCopter2* pm);
    void UpdateMe(PlayerMoveCopter* pm);
    // A bound button pressed this frame (false when the set lacks the name).
    static bool Pressed(const char* name);

    void Start() override;
    void Update() override;

private:
    template <class Mediator>
    void feed(Mediator* pm);
    template <class Mediator>
    void dragView(Mediator* pm);
};

}  // namespace sp
