/*
 * Moves the player's control between the car and one aircraft, either a helicopter or a light
 * copter, and back. Update refreshes the prompt and passes the button to Board or Leave, while
 * missions force the same two calls through BoardAt and EndMission. Boarding sets aside the car's
 * inputs, the helicopter's tuning and the camera defaults, and leaving puts them back, so the two
 * must stay paired; inHeli guards that. Several switches can exist at once, so they search for one
 * another to settle which may act.
 */
#include "air/VehicleSwitch.h"

#include <cmath>

#include "air/CopterPhysique.h"
#include "air/HeliHud.h"
#include "air/HeliInput.h"
#include "air/PlayerMoveCopter.h"
#include "air/PlayerMoveCopter2.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "menus/RotationModel.h"
#include "missions/MapGui.h"
#include "platform/minimap/MiniMap.h"
#include "vehicle/CameraMove.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/PlayerMove.h"

namespace sp {

namespace {

bool playing() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }

// Prefers a body on the component's own object and searches the children only when there is none.
// Null in gives null out, and callers test the result.
Rigidbody* bodyOf(Component* c) {
    if (!c) return nullptr;
    Rigidbody* rb = c->GetComponent<Rigidbody>();
    return rb ? rb : c->GetComponentInChildren<Rigidbody>();
}

}  // namespace

VehicleSwitch* VehicleSwitch::Find() {
    // The helicopter's switch, searched for once: a scene search every frame is slow.
    static Ref<VehicleSwitch> found;
    // The cached switch is dropped once it is being destroyed or has lost its helicopter; then the
    // scene is searched again. Switches that hold only a light copter are passed over.
    if (VehicleSwitch* s = found.get(); s && !s->isDestroying() && s->heli) return s;
    found = nullptr;
    if (Runtime* rt = Runtime::CurrentOrNull())
        for (VehicleSwitch* s : rt->FindObjectsOfType<VehicleSwitch>())
            if (s->heli) {
                found = s;
                break;
            }
    return found.get();
}

MyPlayerManager* VehicleSwitch::car() const { return Config::MyPlayer.get(); }

// When both references are set the helicopter wins, and the other aircraft helpers choose in the
// same order.
Component* VehicleSwitch::aircraft() const {
    if (HelicopterController* h = heli.get()) return h;
    return copter.get();
}

Rigidbody* VehicleSwitch::aircraftBody() const {
    if (HelicopterController* h = heli.get()) return h->body();
    CopterPhysique* c = copter.get();
    return c ? c->GetComponent<Rigidbody>() : nullptr;
}

HeliInput* VehicleSwitch::device() const {
    Component* a = aircraft();
    return a ? a->GetComponent<HeliInput>() : nullptr;
}

bool VehicleSwitch::aircraftOnGround() const {
    if (HelicopterController* h = heli.get()) return h->IsOnGround;
    CopterPhysique* c = copter.get();
    // Being landed is not enough for the copter: with gravity on it counts as fallen, so the
    // player cannot leave it there as if it were parked.
    return c && c->Atterissage == 1 && !c->gravityOn;
}

bool VehicleSwitch::aircraftWrecked() const {
    if (HelicopterController* h = heli.get()) return h->IsCrashing;
    CopterPhysique* c = copter.get();
    // For the copter, gravity being on is the sign of a fall. place() turns it off, which ends the
    // wrecked state.
    return c && c->gravityOn;
}

bool VehicleSwitch::otherBusy() const {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return false;
    // The frame stamp covers a switch that has just left. If one leaves in frame 100, its inHeli
    // is already false, yet another switch handling the same press in frame 100 still sees it as
    // busy and does not board.
    for (VehicleSwitch* s : rt->FindObjectsOfType<VehicleSwitch>())
        if (s != this && (s->inHeli || s->switchedFrame_ == Time::frameCount())) return true;
    return false;
}

// Uses EndMission rather than Leave, so the other aircraft also returns to its pad and its mission
// flag is cleared.
void VehicleSwitch::leaveOthers() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    for (VehicleSwitch* s : rt->FindObjectsOfType<VehicleSwitch>())
        if (s != this && s->inHeli) s->EndMission();
}

// Brings the light copter to rest: forces, stored stick values, rotors and sound. The stick values
// need clearing as well, or an old steering value could cancel the first weak altitude input of
// the next flight. Does nothing on a pad without a copter.
void VehicleSwitch::stopCopter() {
    CopterPhysique* c = copter.get();
    if (!c) return;
    if (PlayerMoveCopter* pm = c->GetComponent<PlayerMoveCopter>()) {
        pm->Reset();
        pm->forceAltitude = pm->forceStrafe = pm->forceTourner = 0;
        pm->rotYPadValue = pm->rotYAccValue = 0;
        for (RotationModel* r : {pm->pale1.get(), pm->pale2.get(), pm->ombre.get()})
            if (r) r->setSpeedAbs(0);  // the rotors stand still while parked
    }
    c->ResetForce();
    if (AudioSource* a = c->emitter.get()) a->Stop();
}

void VehicleSwitch::Start() {
    if (HeliInput* in = device()) in->readDevices = false;  // parked
    stopCopter();
    showControls(false);
}

// The conditions for boarding by button; a forced Board skips them. Cheap tests come first and the
// scene searches last, because Update calls this each frame while the player is not aboard.
bool VehicleSwitch::CanBoard() const {
    if (inHeli || !aircraft() || aircraftWrecked() || !playing()) return false;
    if (Config::MissionStep != Config::mstepNone) return false;  // missions board by themselves
    MyPlayerManager* c = car();
    if (!c) return false;
    // Beside the aircraft, wherever it was left: on its pad or where the player landed it.
    Vector3 d = c->transform()->position() - aircraft()->transform()->position();
    // Height is ignored, so a car below a raised pad is measured by its horizontal distance.
    d.y = 0;
    Rigidbody* rb = bodyOf(c);
    if (d.magnitude() >= BoardRadius || (rb && rb->velocity().magnitude() >= BoardSpeed)) return false;
    return !otherBusy() && !otherNearer(d.magnitude());  // searched last: only beside an aircraft
}

bool VehicleSwitch::otherNearer(float distance) const {
    // Two aircraft side by side: the nearer one is offered (one prompt, one boarding).
    Runtime* rt = Runtime::CurrentOrNull();
    MyPlayerManager* c = car();
    if (!rt || !c) return false;
    for (VehicleSwitch* s : rt->FindObjectsOfType<VehicleSwitch>()) {
        Component* a = s != this ? s->aircraft() : nullptr;
        if (!a || s->aircraftWrecked()) continue;
        Vector3 d = c->transform()->position() - a->transform()->position();
        d.y = 0;
        const float other = d.magnitude();
        // Equal distances are settled by comparing addresses, so of two switches exactly one gives
        // way. With aircraft at 5 m and 7 m, the switch of the farther one gets true here and
        // offers nothing.
        if (other < distance || (other == distance && s < this)) return true;
    }
    return false;
}

bool VehicleSwitch::CanLeave() const {
    // A helicopter mission keeps the player aboard until it ends (it lands them in the car).
    if (forMission_) return false;
    return inHeli && aircraft() && aircraftOnGround() && !aircraftWrecked() && car() != nullptr;
}

// Gives the player the aircraft. Even a forced call needs an aircraft, a car and a player not yet
// aboard this one; the last condition keeps the saved car inputs and camera values from being
// overwritten by those of the flight.
bool VehicleSwitch::Board(bool force) {
    if (!force && !CanBoard()) return false;
    Component* a = aircraft();
    MyPlayerManager* c = car();
    if (!a || !c || inHeli) return false;
    // Must come before the inputs are saved. While another switch is flying, the car's inputs are
    // null, and saving those would leave the car without controls after landing.
    leaveOthers();  // the car gets its own controls back before they are put aside here
    // Park the car: no more input, brakes on, stopped.
    savedClavier_ = c->inClavier;
    savedTactil_ = c->inTactil;
    c->inClavier = nullptr;
    c->inTactil = nullptr;
    if (PlayerMove* pm = c->playerMove.get()) pm->Reset(false);
    if (Rigidbody* rb = bodyOf(c); rb && !rb->isKinematic()) rb->SetVelocity(Vector3::zero());

    if (HelicopterController* h = heli.get()) {
        // Saved at boarding, before the flight can change it, so that Leave can restore it.
        tuning_ = h->SaveTuning();
        h->SetForceReset();
    } else if (CopterPhysique* cp = copter.get()) {
        stopCopter();
        if (AudioSource* s = cp->emitter.get()) s->Play();
    }
    if (HeliInput* in = device()) in->readDevices = true;
    inHeli = true;
    switchedFrame_ = Time::frameCount();
    // Relies on leaveOthers having already restored the car's camera defaults, because the current
    // values are saved here.
    setCamera(true);
    showControls(true);
    EventManager::OnPlayerSpawned.Raise(a->gameObject());
    return true;
}

// Returns the player to the car. A forced call skips the landing check, so it also works in
// mid-air; bringCar decides whether a distant car is fetched. Returns false when there is no
// aircraft or the player is not aboard.
bool VehicleSwitch::Leave(bool force, bool bringCar) {
    if (!force && !CanLeave()) return false;
    Component* a = aircraft();
    MyPlayerManager* c = car();
    if (!a || !inHeli) return false;
    inHeli = false;
    switchedFrame_ = Time::frameCount();
    if (HeliInput* in = device()) in->readDevices = false;
    if (HelicopterController* h = heli.get()) {
        h->SetForceReset();
        h->RestoreTuning(tuning_);
        // An engine that is already off or winding down keeps its status.
        if (h->EngineStatus != HelicopterController::Engine_OFF &&
            h->EngineStatus != HelicopterController::Engine_STOP) {
            h->EngineStatus = HelicopterController::Engine_STOP;  // winds down on the ground
            h->StopSounds();
        }
    } else {
        stopCopter();
    }
    if (c) {
        // A car left far away comes to the helicopter: beside it, on the ground.
        Transform* ct = c->transform();
        Transform* ht = a->transform();
        Vector3 d = ct->position() - ht->position();
        d.y = 0;
        if (bringCar && d.magnitude() > CarNearby) {
            // Nine metres to the aircraft's right, starting from the aircraft's own height, which
            // is kept if the ray below finds no ground.
            Vector3 at = ht->position() + ht->right() * 9;
            RaycastHit hit;
            // The ray starts 50 m above the spot and looks only at layer 9. The 0.3 m added to the
            // hit lets the car start slightly above the surface.
            if (Physics::Raycast(at + Vector3::up() * 50, Vector3::down(), hit, 200, 1 << 9)) at.y = hit.point.y + 0.3f;
            // Only the heading is taken over, so the car stands level even if the aircraft is
            // tilted.
            const Quaternion yaw = Quaternion::Euler(0, ht->eulerAngles().y, 0);
            if (Rigidbody* rb = bodyOf(c)) {
                // Body and transform are given the same pose, so physics and scene agree at once.
                // Clearing the velocities keeps the car from rolling on with its old motion.
                rb->SetPosition(at);
                rb->SetRotation(yaw);
                if (!rb->isKinematic()) {
                    rb->SetVelocity(Vector3::zero());
                    rb->SetAngularVelocity(Vector3::zero());
                }
            }
            ct->SetPositionAndRotation(at, yaw);
        }
        c->inClavier = savedClavier_;
        c->inTactil = savedTactil_;
        setCamera(false);
        showControls(false);
        // Raised last, when the car has its inputs, camera and controls back, so listeners find it
        // ready to drive.
        EventManager::OnPlayerSpawned.Raise(c->gameObject());
    }
    return true;
}

Vector3 VehicleSwitch::parkPosition() const {
    // The pad's top: its box collider's upper face.
    Vector3 p = transform()->position();
    // Without a box collider the pad's own position is used. With a centre at 0.5 and a height of
    // 1, the surface lies 1 above it.
    if (BoxCollider* b = GetComponent<BoxCollider>()) p.y += b->center().y + b->size().y * 0.5f;
    return p;
}

// Puts the aircraft at a position and heading, at rest and repaired. The copter branch ends early;
// the helicopter branch follows it. Neither touches inHeli, so this can be used with the player
// aboard, as RecoverCopter does.
void VehicleSwitch::place(const Vector3& at, float yaw) {
    const Quaternion rot = Quaternion::Euler(0, yaw, 0);
    if (CopterPhysique* cp = copter.get(); cp && !heli) {
        // Landed on the spot: kinematic, level, gravity off again after a fall.
        Rigidbody* rb = cp->GetComponent<Rigidbody>();
        cp->gravityOn = false;
        cp->stepAtterissage = false;
        if (rb) {
            // Velocities are cleared while the body is still dynamic, since a kinematic body is
            // not driven by them.
            if (!rb->isKinematic()) {
                rb->SetVelocity(Vector3::zero());
                rb->SetAngularVelocity(Vector3::zero());
            }
            rb->SetIsKinematic(true);
            rb->SetUseGravity(false);
            rb->SetConstraints(FreezeRotation);
            rb->SetDrag(0);
            rb->SetAngularDrag(0.05f);
            rb->SetPosition(at);
            rb->SetRotation(rot);
        }
        cp->transform()->SetPositionAndRotation(at, rot);
        cp->Reset(true);
        return;
    }
    HelicopterController* h = heli.get();
    if (!h) return;
    // Repaired before it is moved, so the pose set below is the final one.
    if (h->IsCrashing) h->RepairRespawnHeli();
    if (Rigidbody* rb = h->body()) {
        rb->SetPosition(at);
        rb->SetRotation(rot);
        if (!rb->isKinematic()) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
        }
    }
    h->transform()->SetPositionAndRotation(at, rot);
    h->InitHeli();
    h->statusGround(true);  // engine off: not counted as a landing
}

// Any flight in progress is ended first, then aircraft and car are placed, and boarding comes
// last. Without an aircraft or a car it returns false and moves nothing.
bool VehicleSwitch::BoardAt(const Vector3& position, float yaw) {
    MyPlayerManager* c = car();
    if (!aircraft() || !c) return false;
    // The car is not fetched, because it gets its own place further down.
    if (inHeli) Leave(true, false);
    leaveOthers();
    Vector3 at = position;
    RaycastHit hit;
    // Snaps the start to the ground found from 60 m above; with no hit, the given height stands.
    if (Physics::Raycast(at + Vector3::up() * 60, Vector3::down(), hit, 200, 1 << 9)) at.y = hit.point.y;
    place(at + Vector3::up() * 0.05f, yaw);
    // From here on CanLeave refuses and Update no longer treats the running mission as a reason to
    // end the flight.
    forMission_ = true;
    // The car waits beside the helicopter, clear of its rotor.
    const Vector3 side = Quaternion::Euler(0, yaw, 0) * Vector3::right();
    Vector3 carAt = at + side * 12;
    if (Physics::Raycast(carAt + Vector3::up() * 60, Vector3::down(), hit, 200, 1 << 9)) carAt.y = hit.point.y + 0.3f;
    if (Rigidbody* rb = bodyOf(c)) {
        rb->SetPosition(carAt);
        rb->SetRotation(Quaternion::Euler(0, yaw, 0));
        if (!rb->isKinematic()) rb->SetVelocity(Vector3::zero());
    }
    c->transform()->SetPositionAndRotation(carAt, Quaternion::Euler(0, yaw, 0));
    // Forced, because CanBoard refuses while a mission is running.
    return Board(true);
}

// Also works when the player is not aboard: the aircraft is then just put back on its pad. Leaving
// is forced since the aircraft may still be in the air, and the car is not fetched because the
// mission flow places it.
void VehicleSwitch::EndMission() {
    forMission_ = false;
    if (inHeli) Leave(true, false);
    place(parkPosition() + Vector3::up() * 0.05f, 0);
}

void VehicleSwitch::RecoverCopter() {
    // A copter that has not fallen is left alone, so a repair request during normal flight has no
    // effect.
    if (!copter || !aircraftWrecked()) return;
    place(parkPosition() + Vector3::up() * 0.05f, transform()->eulerAngles().y);
    // This silences the copter too, so the sound is started again below if the player is still
    // aboard.
    stopCopter();
    if (inHeli)
        if (AudioSource* a = copter->emitter.get()) a->Play();
}

// Swaps the camera's default distance and height. Entering saves the current values, so two
// entries in a row would lose the car's; the inHeli check in Board prevents that. Without a main
// camera or its CameraMove nothing happens.
void VehicleSwitch::setCamera(bool heliMode) {
    GameObject* camObj = GameObject::Find("Main Camera");
    CameraMove* cm = camObj ? camObj->GetComponent<CameraMove>() : nullptr;
    if (!cm) return;
    if (heliMode) {
        camDistance_ = cm->DistanceDefault;
        camUp_ = cm->UpDefault;
        cm->DistanceDefault = HeliCameraDistance;
        cm->UpDefault = HeliCameraUp;
    } else {
        cm->DistanceDefault = camDistance_;
        cm->UpDefault = camUp_;
    }
}

void VehicleSwitch::showControls(bool heliMode) {
    for (const Ref<GameObject>& g : carOnly)
        if (g) g->SetActive(!heliMode);
    for (const Ref<GameObject>& g : heliOnly)
        if (g) g->SetActive(heliMode);
}

void VehicleSwitch::addMapMarker() {
    // Set before the search, so the markers are added once and the scene is not searched again,
    // even when no map was found.
    markerAdded_ = true;
    // After the map's own start, which puts the mission spots on it only when it has none.
    // On the aircraft, not the pad: the map shows where it was left.
    Component* a = aircraft();
    Transform* at = a ? a->transform() : transform();
    for (MiniMap* m : Runtime::Current().FindObjectsOfType<MiniMap>(true)) m->AddMarker(at, markerColor);
}

// The order matters: a started mission ends the flight first, then a repair request is handled,
// then the prompt is built from the resulting state. The button comes last, so the prompt changes
// one frame after a press.
void VehicleSwitch::Update() {
    if (!markerAdded_) addMapMarker();
    // A car mission started from the mission list while flying: back into the car, which
    // the mission flow places at its start, and the helicopter back onto its pad.
    if (inHeli && !forMission_ && Config::MissionStep != Config::mstepNone) EndMission();
    HelicopterController* h = heli.get();
    CopterPhysique* cp = copter.get();
    if (inHeli && cp && !h) {
        HeliInput* in = device();
        if (in && in->repairAsked) {
            // The request is used up whether or not the copter has fallen, so an early press does
            // not trigger a recovery later.
            in->repairAsked = false;
            RecoverCopter();
        }
    }
    // Rebuilt from nothing each frame; an empty prompt also means that OnGUI draws no button.
    prompt.clear();
    if (!inHeli) {
        if (CanBoard()) prompt = h ? "F: take the helicopter" : "F: take the light copter";
    } else if (h) {
        if (h->IsCrashing) prompt = "R: repair the helicopter";
        else if (CanLeave())
            prompt = h->EngineStatus == HelicopterController::Engine_OFF ? "W: start the engine   F: back to the car"
                                                                         : "W: lift off   F: back to the car";
    } else if (cp) {
        if (aircraftWrecked()) prompt = "R: back to the pad";
        else if (CanLeave()) prompt = "W: lift off   F: back to the car";
    }
    if (HeliInput::Pressed(HeliInput::VehicleButton)) vehicleButton();
}

// Shared by the key and the tap on the prompt, which can both arrive in one frame. The frame stamp
// stops the second from leaving an aircraft that the first has just boarded. Board and Leave still
// check their own conditions.
void VehicleSwitch::vehicleButton() {
    if (!inHeli) {
        if (!otherBusy()) Board();
    } else if (switchedFrame_ != Time::frameCount()) {
        Leave();
    }
}

void VehicleSwitch::OnGUI() {
    if (prompt.empty() || !playing()) return;
    GUIStyle st;
    // Font size follows the screen height ratio, as the prompt's height does, so the text keeps
    // fitting its box.
    st.fontSize = Mathf::RoundToInt(20 * Config::HeightRatio);
    st.alignment = TextAnchor::MiddleCenter;
    st.normal.textColor = Color(1, 1, 1, 1);
    st.normal.backgroundColor = Color(0.04f, 0.06f, 0.10f, 0.75f);
    st.hover = st.active = st.normal;
    // A tap (or a click) on the prompt does what F does: the touch screen's way in and out.
    if (GUI::Button(promptRect(), prompt, st)) vehicleButton();
}

Rect VehicleSwitch::promptRect() {
    // Under the flight read-out, above the vehicle in the middle of the screen and the car's
    // dashboard.
    const float w = 420 * Config::WidthRatio, hgt = 40 * Config::HeightRatio;
    const float sw = float(Screen::width());
    // Centred horizontally: on a 1920 pixel wide screen with a ratio of 1, the left edge is at
    // (1920 - 420) / 2 = 750. The top follows the read-out's lower edge with a scaled gap of 8, so
    // moving the read-out moves the prompt.
    return Rect((sw - w) * 0.5f, HeliHud::readoutRect().yMax() + 8 * Config::HeightRatio, w, hgt);
}

}  // namespace sp
