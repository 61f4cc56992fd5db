#include "air/VehicleSwitch.h"

#include <cmath>

#include "air/HeliInput.h"
#include "air/PlayerMoveCopter2.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "missions/MapGui.h"
#include "platform/minimap/MiniMap.h"
#include "vehicle/CameraMove.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/PlayerMove.h"

namespace sp {

namespace {

bool playing() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }

Rigidbody* bodyOf(Component* c) {
    if (!c) return nullptr;
    Rigidbody* rb = c->GetComponent<Rigidbody>();
    return rb ? rb : c->GetComponentInChildren<Rigidbody>();
}

}  // namespace

VehicleSwitch* VehicleSwitch::Find() {
    // The scene's one switch, searched for once: a scene search every frame is slow.
    static Ref<VehicleSwitch> found;
    if (VehicleSwitch* s = found.get(); s && !s->isDestroying()) return s;
    Runtime* rt = Runtime::CurrentOrNull();
    found = rt ? rt->FindObjectOfType<VehicleSwitch>() : nullptr;
    return found.get();
}

MyPlayerManager* VehicleSwitch::car() const { return Config::MyPlayer.get(); }

void VehicleSwitch::Start() {
    if (HelicopterController* h = heli.get())
        if (HeliInput* in = h->GetComponent<HeliInput>()) in->readDevices = false;  // parked
    showControls(false);
}

bool VehicleSwitch::CanBoard() const {
    if (inHeli || !heli || heli->IsCrashing || !playing()) return false;
    if (Config::MissionStep != Config::mstepNone) return false;  // missions board by themselves
    MyPlayerManager* c = car();
    if (!c) return false;
    Vector3 d = c->transform()->position() - transform()->position();
    d.y = 0;
    Rigidbody* rb = bodyOf(c);
    return d.magnitude() < BoardRadius && (!rb || rb->velocity().magnitude() < BoardSpeed);
}

bool VehicleSwitch::CanLeave() const {
    HelicopterController* h = heli.get();
    return inHeli && h && h->IsOnGround && !h->IsCrashing && car() != nullptr;
}

bool VehicleSwitch::Board(bool force) {
    if (!force && !CanBoard()) return false;
    HelicopterController* h = heli.get();
    MyPlayerManager* c = car();
    if (!h || !c || inHeli) return false;
    // Park the car: no more input, brakes on, stopped.
    savedClavier_ = c->inClavier;
    savedTactil_ = c->inTactil;
    c->inClavier = nullptr;
    c->inTactil = nullptr;
    if (PlayerMove* pm = c->playerMove.get()) pm->Reset(false);
    if (Rigidbody* rb = bodyOf(c); rb && !rb->isKinematic()) rb->SetVelocity(Vector3::zero());

    tuning_ = h->SaveTuning();
    h->SetForceReset();
    if (HeliInput* in = h->GetComponent<HeliInput>()) in->readDevices = true;
    inHeli = true;
    setCamera(true);
    showControls(true);
    EventManager::OnPlayerSpawned.Raise(h->gameObject());
    return true;
}

bool VehicleSwitch::Leave(bool force, bool bringCar) {
    if (!force && !CanLeave()) return false;
    HelicopterController* h = heli.get();
    MyPlayerManager* c = car();
    if (!h || !inHeli) return false;
    inHeli = false;
    if (HeliInput* in = h->GetComponent<HeliInput>()) in->readDevices = false;
    h->SetForceReset();
    h->RestoreTuning(tuning_);
    if (h->EngineStatus != HelicopterController::Engine_OFF && h->EngineStatus != HelicopterController::Engine_STOP) {
        h->EngineStatus = HelicopterController::Engine_STOP;  // winds down on the ground
        h->StopSounds();
    }
    if (c) {
        // A car left far away comes to the helicopter: beside it, on the ground.
        Transform* ct = c->transform();
        Transform* ht = h->transform();
        Vector3 d = ct->position() - ht->position();
        d.y = 0;
        if (bringCar && d.magnitude() > CarNearby) {
            Vector3 at = ht->position() + ht->right() * 9;
            RaycastHit hit;
            if (Physics::Raycast(at + Vector3::up() * 50, Vector3::down(), hit, 200, 1 << 9)) at.y = hit.point.y + 0.3f;
            const Quaternion yaw = Quaternion::Euler(0, ht->eulerAngles().y, 0);
            if (Rigidbody* rb = bodyOf(c)) {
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
        EventManager::OnPlayerSpawned.Raise(c->gameObject());
    }
    return true;
}

Vector3 VehicleSwitch::parkPosition() const {
    // The pad's top: its box collider's upper face.
    Vector3 p = transform()->position();
    if (BoxCollider* b = GetComponent<BoxCollider>()) p.y += b->center().y + b->size().y * 0.5f;
    return p;
}

void VehicleSwitch::place(const Vector3& at, float yaw) {
    HelicopterController* h = heli.get();
    if (!h) return;
    if (h->IsCrashing) h->RepairRespawnHeli();
    const Quaternion rot = Quaternion::Euler(0, yaw, 0);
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

bool VehicleSwitch::BoardAt(const Vector3& position, float yaw) {
    HelicopterController* h = heli.get();
    MyPlayerManager* c = car();
    if (!h || !c) return false;
    if (inHeli) Leave(true, false);
    Vector3 at = position;
    RaycastHit hit;
    if (Physics::Raycast(at + Vector3::up() * 60, Vector3::down(), hit, 200, 1 << 9)) at.y = hit.point.y;
    place(at + Vector3::up() * 0.05f, yaw);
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
    return Board(true);
}

void VehicleSwitch::EndMission() {
    forMission_ = false;
    if (inHeli) Leave(true, false);
    place(parkPosition() + Vector3::up() * 0.05f, 0);
}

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
    markerAdded_ = true;
    // After the map's own start, which puts the mission spots on it only when it has none.
    for (MiniMap* m : Runtime::Current().FindObjectsOfType<MiniMap>(true))
        m->AddMarker(transform(), Color(0.95f, 0.85f, 0.2f, 1.0f));
}

void VehicleSwitch::Update() {
    if (!markerAdded_) addMapMarker();
    // A car mission started from the mission list while flying: back into the car, which
    // the mission flow places at its start, and the helicopter back onto its pad.
    if (inHeli && !forMission_ && Config::MissionStep != Config::mstepNone) EndMission();
    HelicopterController* h = heli.get();
    prompt.clear();
    if (!inHeli) {
        if (CanBoard()) prompt = "F: take the helicopter";
    } else if (h) {
        if (h->IsCrashing) prompt = "R: repair the helicopter";
        else if (CanLeave())
            prompt = h->EngineStatus == HelicopterController::Engine_OFF ? "W: start the engine   F: back to the car"
                                                                         : "W: lift off   F: back to the car";
    }
    if (HeliInput::Pressed(HeliInput::VehicleButton)) {
        if (!inHeli) Board();
        else Leave();
    }
}

void VehicleSwitch::OnGUI() {
    if (prompt.empty() || !playing()) return;
    GUIStyle st;
    st.fontSize = Mathf::RoundToInt(20 * Config::HeightRatio);
    st.alignment = TextAnchor::MiddleCenter;
    st.normal.textColor = Color(1, 1, 1, 1);
    st.normal.backgroundColor = Color(0.04f, 0.06f, 0.10f, 0.75f);
    const float w = 420 * Config::WidthRatio, hgt = 40 * Config::HeightRatio;
    const float sw = float(Screen::width()), sh = float(Screen::height());
    GUI::Box(Rect((sw - w) * 0.5f, sh - hgt - 150 * Config::HeightRatio, w, hgt), prompt, st);
}

}  // namespace sp
