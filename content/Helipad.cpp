/*
 * Builds a landing pad with a helicopter standing on it, the helicopter's display and the switch
 * between car and helicopter. The switch receives the objects that belong to one vehicle only; the
 * car's are looked up by name and left out when not found, so they have to exist before the pad is
 * built. An environment variable adds a scripted tour, which advances through numbered stages from
 * frame updates and uses the same switch plus an autopilot to board, fly, land and drive away.
 */
#include "content/Helipad.h"

#include <cstdlib>

#include "air/HeliBot.h"
#include "air/HeliHud.h"
#include "air/HelicopterController.h"
#include "air/VehicleSwitch.h"
#include "content/GameplayScene.h"
#include "content/HelicopterPrefab.h"
#include "content/world/WorldData.h"
#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

namespace {

// Adds no collider, so painted markings leave the physics alone, and makes a new material per
// call, so recolouring one part does not affect another.
void visual(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, const Color& c, const Vector3& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = 9;
    g->transform()->SetLocalPosition(at);
    g->AddComponent<MeshFilter>(std::move(mesh));
    auto m = std::make_shared<Material>("lit");
    m->name = std::string("helipad ") + name;
    m->color = c;
    g->AddComponent<MeshRenderer>(m);
}

// The tour of SKIDPATROL_HELI_TOUR: waits for free drive, brings the car to the pad as if
// it had driven there, boards, flies over the city, lands back and gets into the car.
class HeliTour : public Component {
public:
    Ref<VehicleSwitch> sw;
    Vector3 pad;
    int stage = 0;
    float timer = 0;

    void Update() override {
        VehicleSwitch* s = sw.get();
        HelicopterController* h = s ? s->heli.get() : nullptr;
        MyPlayerManager* car = Config::MyPlayer.get();
        // While a vehicle or the switch is missing the tour pauses, and its timer does not advance
        // either.
        if (!s || !h || !car) return;
        timer += Time::deltaTime();
        switch (stage) {
            case 0:  // free drive reached: park the car beside the pad
                if (Config::Step == Config::stepRotation && timer > 1.5f)
                    if (Button* b = GameplayScene::DriveButton()) b->onClick.Invoke();
                if (Config::Step != Config::stepInGameButNotReady && Config::Step != Config::stepInGame) return;
                // The timer counts from the start of the tour, so after the 1.5 s wait above this
                // one has already passed.
                if (timer < 1) return;
                if (Rigidbody* rb = car->GetComponent<Rigidbody>()) {
                    const Vector3 at = pad + Vector3(-13, 0.4f, 0);
                    rb->SetPosition(at);
                    rb->SetRotation(Quaternion::Euler(0, 270, 0));
                    rb->SetVelocity(Vector3::zero());
                    // Body and transform are set together so that code reading either one in this
                    // frame sees the same place.
                    car->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, 270, 0));
                }
                Config::Step = Config::stepInGame;
                stage = 1;
                timer = 0;
                return;
            case 1:
                if (timer < 2) return;
                // A refused boarding is tried again on the next frame, since neither stage nor
                // timer changes.
                if (!s->Board()) return;
                bot_ = h->gameObject()->AddComponent<HeliBot>();
                // These orders are all given in one frame and carried out over time; the next
                // stage polls busy() to learn when the last is done.
                bot_->TakeOff(25);
                for (Vector3 p : {Vector3(400, 0, -200), Vector3(0, 0, -120), Vector3(-200, 0, -380),
                                  Vector3(0, 0, 200), Vector3(500, 0, 60)})
                    bot_->FlyTo(p, 70);
                // Ends the circuit 30 units from the pad along z, leaving a short approach before
                // the landing.
                bot_->FlyTo(pad + Vector3(0, 0, 30), 40);
                bot_->Land(pad);
                bot_->Wait(2);
                Debug::Log("Helipad tour: boarded at " + std::to_string(Time::time()) + " s");
                stage = 2;
                return;
            case 2:
                if (bot_ && bot_->busy()) return;
                // The autopilot goes before the player leaves, so it does not stay behind on the
                // parked helicopter.
                if (bot_) Destroy(bot_.get());
                s->Leave();
                Debug::Log("Helipad tour: back in the car at " + std::to_string(Time::time()) + " s");
                stage = 3;
                timer = 0;
                return;
            case 3:  // and drive on, away from the pad
                if (timer < 1.5f) return;
                // The injected value holds until it is cleared, so the next stage must release it
                // after its 6 s.
                Input::InjectAxis("Vertical", 1);
                stage = 4;
                timer = 0;
                return;
            case 4:
                if (timer < 6) return;
                Input::ClearInjectedAxis("Vertical");
                stage = 5;
                return;
            default: return;
        }
    }

private:
    Ref<HeliBot> bot_;
};

}  // namespace

Vector3 Helipad::Surface(const WorldData& world) { return Vector3(X, world.GroundHeight(X, Z) + Thickness, Z); }

GameObject* Helipad::BuildPad(const char* name, const Vector3& top, float size) {
    GameObject* pad = GameObject::Create(name);
    pad->layer = 9;
    pad->transform()->SetPosition(Vector3(top.x, top.y - Thickness, top.z));
    BoxCollider* col = pad->AddComponent<BoxCollider>();
    // The box spans from 1 below the pad's origin up to Thickness: with a thickness of 0.2 the
    // centre is -0.4 and the half height 0.6, giving -1.0 to 0.2.
    col->SetCenter(Vector3(0, Thickness * 0.5f - 0.5f, 0));
    col->SetSize(Vector3(size, Thickness + 1.0f, size));  // reaches into the ground below
    Transform* pt = pad->transform();
    visual("Deck", pt, MeshBuilder::Box(Vector3(size, Thickness + 1.0f, size)), Color(0.22f, 0.23f, 0.25f, 1),
           Vector3(0, Thickness * 0.5f - 0.5f, 0));
    visual("Ring", pt, MeshBuilder::Cylinder(size * 0.42f, 0.02f, 32), Color(0.95f, 0.95f, 0.95f, 1),
           Vector3(0, Thickness + 0.01f, 0));
    // Covers the middle of the white disc in the deck's colour, leaving a ring; at size 20 the
    // radii are 8.4 and 7.6. The small height steps keep overlapping faces from flickering.
    visual("Inner", pt, MeshBuilder::Cylinder(size * 0.38f, 0.02f, 32), Color(0.22f, 0.23f, 0.25f, 1),
           Vector3(0, Thickness + 0.02f, 0));
    const Color yellow(0.98f, 0.80f, 0.10f, 1);
    visual("H-left", pt, MeshBuilder::Box(Vector3(0.9f, 0.03f, 6)), yellow, Vector3(-1.8f, Thickness + 0.035f, 0));
    visual("H-right", pt, MeshBuilder::Box(Vector3(0.9f, 0.03f, 6)), yellow, Vector3(1.8f, Thickness + 0.035f, 0));
    // The uprights' inner edges lie at 1.35 on either side, a gap of 2.7, so a bar of 2.8 overlaps
    // both slightly.
    visual("H-bar", pt, MeshBuilder::Box(Vector3(2.8f, 0.03f, 0.9f)), yellow, Vector3(0, Thickness + 0.035f, 0));
    return pad;
}

GameObject* Helipad::Build(const WorldData& world) {
    const Vector3 top = Surface(world);
    GameObject* pad = BuildPad("Helipad", top, Size);

    GameObject* heli =
        Instantiate(HelicopterPrefab::PrefabOf(), top + Vector3(0, 0.05f, 0), Quaternion::Euler(0, 0, 0));
    auto* hc = heli->GetComponent<HelicopterController>();

    GameObject* hudObj = GameObject::Create("HeliHud");
    auto* hud = hudObj->AddComponent<HeliHud>();
    hud->heli = hc;

    auto* sw = pad->AddComponent<VehicleSwitch>();
    sw->heli = hc;
    sw->heliOnly = {hudObj};
    // The car's pads, dashboard and reset (button and key) are the car's only.
    for (const char* n : {"TouchControls", "Dashboard", "ResetCanvas", "ResetCar"})
        if (GameObject* g = Runtime::Current().FindObject(n)) sw->carOnly.push_back(g);

    const char* tour = std::getenv("SKIDPATROL_HELI_TOUR");
    // Unset, empty or starting with 0 means no tour; only the first character counts, so "1" and
    // "yes" both enable it.
    if (tour && *tour && *tour != '0') {
        auto* t = pad->AddComponent<HeliTour>();
        t->sw = sw;
        // The deck's surface, not the pad object's position, which lies one thickness lower.
        t->pad = top;
    }
    return pad;
}

}  // namespace sp
