/*
 * Reads the bound axes, adds the on-screen stick values and passes the sums to whichever mediator
 * the object has. Start picks the mediator and completes the bindings; from then on Update feeds
 * it every frame while readDevices is on. PlayerMoveCopter2 takes precedence over
 * PlayerMoveCopter, and the two differ only in how the buttons are handled.
 */
#include "air/HeliInput.h"

#include <cmath>

#include "air/PlayerMoveCopter.h"
#include "air/PlayerMoveCopter2.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputModule.h"
#include "engine/math/Mathf.h"

namespace sp {

namespace {

// A NaN would pass through a clamp, so non-finite values become 0 first.
float cleanHeliAxis(float v) { return std::isfinite(v) ? Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }

InputModule* inputModule() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->module<InputModule>() : nullptr;
}

// An axis missing from the bindings reads as 0 rather than being asked for.
float axis(const char* name) {
    InputModule* m = inputModule();
    if (!m || !m->bindings().Find(name)) return 0;
    return cleanHeliAxis(Input::GetAxisRaw(name));
}

}  // namespace

bool HeliInput::Pressed(const char* name) {
    InputModule* m = inputModule();
    return m && m->bindings().Find(name) && Input::GetButtonDown(name);
}

bool HeliInput::AddMissing(InputBindings& set) {
    const InputBindings d = InputBindings::Defaults();
    bool added = false;
    for (const char* n : {AltitudeAxis, TurnAxis, ForwardAxis, StrafeAxis, SecondButton, RepairButton, VehicleButton}) {
        // Names already in the set are skipped, so a player's own keys survive.
        if (set.Find(n)) continue;
        if (const InputBinding* b = d.Find(n)) {
            set.Set(n, *b);
            added = true;
        }
    }
    return added;
}

void HeliInput::EnsureBindings() {
    InputModule* m = inputModule();
    if (!m) return;
    // Works on a copy, and sets it only if something was added.
    InputBindings b = m->bindings();
    if (AddMissing(b)) m->SetBindings(b);
}

void HeliInput::Start() {
    if (!mediator) mediator = GetComponent<PlayerMoveCopter2>();
    if (!mediator && !lightMediator) lightMediator = GetComponent<PlayerMoveCopter>();
    EnsureBindings();
}

void HeliInput::Update() {
    if (!readDevices) return;
    if (PlayerMoveCopter2* pm = mediator.get()) UpdateMe(pm);
    else if (PlayerMoveCopter* lm = lightMediator.get()) UpdateMe(lm);
}

template <class Mediator>
void HeliInput::dragView(Mediator* pm) {
    Vector3 mp = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // Recording the press position makes the first drag step zero, so the camera does not
        // jump.
        previousX = mp.x;
        previousY = mp.y;
        leftClick = true;
        pm->ResetView(false);
    } else if (Input::GetMouseButtonUp(0)) {
        leftClick = false;
        pm->ResetView(true);
    }
    if (leftClick) {
        // Moving 10 pixels right at the default factor of 0.2 passes 2 as the second argument;
        // vertical movement is negated.
        pm->RotateView(-(mp.y - previousY) * TOUCH_SCALE_FACTOR, (mp.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = mp.x;
        previousY = mp.y;
    }
}

// The sticks and the camera drag, the same for both mediators.
template <class Mediator>
void HeliInput::feed(Mediator* pm) {
    // The sum is clamped again: a key at 1 plus a stick at 0.5 still gives 1, while opposite
    // inputs cancel out.
    pm->Altitude(cleanHeliAxis(axis(AltitudeAxis) + touchAltitude));
    pm->Turn(cleanHeliAxis(axis(TurnAxis) + touchTurn));
    pm->Forward(cleanHeliAxis(axis(ForwardAxis) + touchForward));
    pm->Strafe(cleanHeliAxis(axis(StrafeAxis) + touchStrafe));
    dragView(pm);
}

void HeliInput::UpdateMe(PlayerMoveCopter* pm) {
    if (!pm) return;
    feed(pm);
    // This request stays set until other code clears it, unlike the touch flags, which last for
    // one update.
    if (Pressed(RepairButton) || touchRepair) repairAsked = true;
    touchSecond = touchRepair = false;
}

void HeliInput::UpdateMe(PlayerMoveCopter2* pm) {
    if (!pm) return;
    feed(pm);
    if (Pressed(SecondButton) || touchSecond) pm->SecondBT();
    if (Pressed(RepairButton) || touchRepair) pm->Repair();
    // Cleared after use so that one tap acts once.
    touchSecond = touchRepair = false;
}

}  // namespace sp
