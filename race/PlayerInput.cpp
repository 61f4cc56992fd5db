/*
 * Fills one set of controls (thruster, rudder, braking, nosInput) each frame, from the ship's AI
 * or from the player, and then ticks the vehicle's IUpdateOptimizer components. The player's
 * values come from keys and gamepad, or from tilt and touches once the screen has been touched.
 * Start must have gathered the components before either update has something to tick.
 */
#include "race/PlayerInput.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "race/IUpdateOptimizer.h"
#include "race/ShipAI.h"
#include "race/VehicleMovement.h"

namespace sp {

void PlayerInput::CollectComponents() {
    // The list is a snapshot, inactive children included; a component added later is not ticked
    // until this runs again.
    essentioalComponents = gameObject()->GetComponentsInChildren<IUpdateOptimizer>(true);
}

void PlayerInput::Start() {
    CollectComponents();
    shipAI = GetComponent<ShipAI>();
    movement = GetComponent<VehicleMovement>();
    // A car without a ShipAI is driven by the player.
    isAI = bool(shipAI);
}

void PlayerInput::EnableAI() {
    shipAI = GetComponent<ShipAI>();
    isAI = bool(shipAI);
}

void PlayerInput::DisableAI() { isAI = false; }

void PlayerInput::readPlayer() {
    // Keys and gamepad (the named axes read both).
    float v = Input::GetAxisRaw(verticalAxisName);
    float h = Input::GetAxis(horizontalAxisName);
    bool brake = Input::GetButton(brakeName);
    // The boost button shares Space and the south button with the brake, which starts a
    // drift (and a drift blocks the boost): Shift and the north button boost on their own.
    bool nos = Input::GetButtonDown(nosInputName) || Input::GetKeyDown(KeyCode::LeftShift) ||
               Input::GetKeyDown(KeyCode::RightShift);
    for (int pad = 0; pad < Input::gamepadCount() && !nos; ++pad)
        nos = Input::GetGamepadButtonDown(pad, GamepadButton::North);
    // The mode lasts until the other kind of input arrives, so lifting the finger does not end
    // touch control. Touches are tested second and win when both come in one frame.
    if (std::fabs(v) > 0.01f || std::fabs(h) > 0.01f || brake || nos) touchMode = false;
    if (Input::touchCount() > 0) touchMode = true;
    thruster = v;
    rudder = h;
    braking = brake;
    nosInput = nos;
    if (touchMode) readTouch();
}

void PlayerInput::readTouch() {
    thruster = 1;
    braking = false;
    nosInput = false;
    rudder = Input::acceleration().x * 1.5f;
    VehicleMovement* m = movement.get();
    const float half = float(Screen::width()) * 0.5f;
    for (const Touch& t : Input::touches()) {
        // On a screen 1920 wide, a finger left of 960 brakes for as long as it is down; one lifted
        // on the right half fires the boost, given some reserve and ground contact.
        if (t.position.x < half) {
            braking = true;
        } else if (t.phase == TouchPhase::Ended && m && m->nosAmount > 0 && m->isOnGround && thruster == 1) {
            nosInput = true;
        }
    }
}

void PlayerInput::Update() {
    if (isAI && shipAI) {
        ShipAI* ai = shipAI.get();
        ai->Tick(Time::deltaTime());
        thruster = ai->v;
        rudder = 2 * ai->h;
        braking = ai->brake;
        nosInput = false;
    } else {
        readPlayer();
    }
    // Ticked after the controls are set, so a component that reads them gets this frame's values.
    for (IUpdateOptimizer* c : essentioalComponents) c->Tick();
}

void PlayerInput::FixedUpdate() {
    for (IUpdateOptimizer* c : essentioalComponents) c->FixedTick();
}

}  // namespace sp
