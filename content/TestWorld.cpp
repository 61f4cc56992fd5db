#include "content/TestWorld.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/DriftPanel.h"
#include "content/PlayerCar.h"
#include "content/PlayerSpawn.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/StartUp.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "platform/vehicle/CarController.h"
#include "race/RuntimeData.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerMove.h"
#include "vehicle/ToolBoard.h"
#include "vehicle/ToolSpeed.h"

namespace sp {

namespace {

// Scene layers of the game's contract.
constexpr int kLayerWater = 4;
constexpr int kLayerGround = 9;

// Where the zones lie (x, z centre and half sizes).
constexpr float kShallowX = 55, kShallowZ = 25, kShallowHalf = 14;
constexpr float kDeepX = -58, kDeepZ = 30, kDeepHalfX = 12, kDeepHalfZ = 16;

std::shared_ptr<Material> lit(const Color& c) {
    auto m = std::make_shared<Material>("lit");
    m->color = c;
    return m;
}

GameObject* place(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                  const Vector3& pos, float yaw = 0, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(pos);
    g->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(mat));
    return g;
}

std::shared_ptr<Texture2D> noiseTexture(int size, const Color& base, const Color& spread, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(size, size);
    uint32_t s = seed;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            s = s * 1664525u + 1013904223u;
            float n = float(s >> 8) / 16777216.0f;
            t->SetPixel(x, y, Color(base.r + spread.r * n, base.g + spread.g * n, base.b + spread.b * n));
        }
    t->Apply();
    return t;
}

// Painted lines on the asphalt: a square grid every 10 m, for a sense of speed.
std::shared_ptr<Texture2D> asphaltTexture() {
    auto t = std::make_shared<Texture2D>(64, 64);
    uint32_t s = 777;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            s = s * 1664525u + 1013904223u;
            float n = float(s >> 8) / 16777216.0f;
            bool line = x < 1 || y < 1;
            float g = 0.24f + 0.05f * n;
            t->SetPixel(x, y, line ? Color(0.78f, 0.78f, 0.72f) : Color(g, g, g * 1.04f));
        }
    t->Apply();
    return t;
}

// ----- scene behaviours of the test world -----

// Brings the freshly spawned car to the "placed, waiting for throttle" step with the
// controls shown, which the mission flow does in the open world.
class TestWorldStarter : public Component {
public:
    void OnEnable() override {
        sub_ = EventManager::OnPlayerSpawned.Subscribe(
            [this](GameObject*) {
                CancelInvoke("Ready");
                Invoke("Ready", 0.6f, [] {
                    if (Config::Step == Config::stepRotation) Config::Step = Config::stepInGameButNotReady;
                    if (Config::AllControl) Config::AllControl->SetActive(true);
                    Config::showGUI = true;
                });
            },
            this);
    }
    void OnDisable() override {
        if (sub_) EventManager::OnPlayerSpawned.Unsubscribe(sub_);
        sub_ = 0;
    }

private:
    int sub_ = 0;
};

// The deep pool: the car that drives in fails ("Don't fall in the water !") and sinks;
// with no mission flow in this world, a lifeguard puts it back on the start after 3 s.
class DeepWater : public Component {
public:
    Vector3 respawn;
    float respawnYaw = 0;

    void OnTriggerEnter(Collider* other) override {
        if (!other || sinking_) return;
        CarPhysics* car = other->GetComponentInParent<CarPhysics>();
        if (!car || !car->gameObject()->CompareTag("Player")) return;
        sinking_ = true;
        car_ = car;
        car->FailedWater();
        Invoke("Rescue", 3.0f, [this] { rescue(); });
    }
    void OnGUI() override {
        if (!sinking_) return;
        GUIStyle style;
        style.fontSize = Mathf::RoundToInt(30 * Config::WidthRatio);
        style.fontStyle = FontStyle::Bold;
        style.alignment = TextAnchor::MiddleCenter;
        style.normal.textColor = Color(1, 0.85f, 0.2f);
        GUI::Label(Rect(0, float(Screen::height()) * 0.3f, float(Screen::width()), 60), Config::failedExplication,
                   style);
    }

private:
    void rescue() {
        sinking_ = false;
        CarPhysics* car = car_.get();
        if (!car) return;
        car->ResetPhysics();
        if (Rigidbody* rb = car->GetComponent<Rigidbody>()) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
            rb->SetPosition(respawn + Vector3(0, 0.3f, 0));
            rb->SetRotation(Quaternion::Euler(0, respawnYaw, 0));
        }
        car->transform()->SetPosition(respawn + Vector3(0, 0.3f, 0));
        car->transform()->SetRotation(Quaternion::Euler(0, respawnYaw, 0));
        if (Config::MyPlayer && Config::MyPlayer->playerMove) Config::MyPlayer->playerMove->Reset(false);
        Config::failedExplication.clear();
        Config::Step = Config::stepInGameButNotReady;
    }
    bool sinking_ = false;
    Ref<CarPhysics> car_;
};

// The shallow pond: each side of the car sprays while its wheels are in the water.
class ShallowWater : public Component {
public:
    float halfX = 10, halfZ = 10, depth = 0.6f;

    void Update() override {
        GameObject* player = EventManager::OnPlayerSpawned.current();
        Ombre* spray = player ? player->GetComponentInChildren<Ombre>() : nullptr;
        CarController* cc = player ? player->GetComponentInChildren<CarController>() : nullptr;
        if (!spray || !cc) return;
        bool left = wheelIn(cc, CarController::kFL) || wheelIn(cc, CarController::kRL);
        bool right = wheelIn(cc, CarController::kFR) || wheelIn(cc, CarController::kRR);
        if (left != left_) spray->UpdateSlipWater(false, left);
        if (right != right_) spray->UpdateSlipWater(true, right);
        left_ = left;
        right_ = right;
    }

private:
    bool wheelIn(CarController* cc, int i) const {
        WheelCollider* w = cc->wheels[size_t(i)].get();
        if (!w) return false;
        Vector3 p = w->transform()->position() - transform()->position();
        return std::fabs(p.x) <= halfX && std::fabs(p.z) <= halfZ && p.y <= depth + 0.5f;
    }
    bool left_ = false, right_ = false;
};

// A line of help at the top of the screen while driving.
class TestWorldHelp : public Component {
public:
    void OnGUI() override {
        if (!Config::showGUI) return;
        GUIStyle style;
        style.fontSize = Mathf::RoundToInt(12 * Config::WidthRatio);
        style.normal.textColor = Color(1, 1, 1, 0.85f);
        style.wordWrap = true;
        GUI::SetDepth(5);
        // Along the top, between the coin box (top left) and the minimap's corner (top right).
        const float r = Config::WidthRatio;
        style.alignment = TextAnchor::UpperCenter;
        GUI::Label(Rect(250 * r, 8 * r, 330 * r, 60 * r),
                   "Arrows / WASD drive, Space handbrake, L lights, drag the mouse to look around", style);
    }
};

// ----- the world -----

void buildAir() {
    RenderSettings::SetAmbientLight(Color(0.46f, 0.49f, 0.56f));
    auto& rs = RenderSettings::current();
    rs.skyColor = Color(0.25f, 0.47f, 0.85f);
    rs.horizonColor = Color(0.74f, 0.83f, 0.92f);
    rs.groundColor = Color(0.40f, 0.42f, 0.38f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogDensity(0.004f);
    RenderSettings::SetFogColor(rs.horizonColor);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    Light* l = sun->AddComponent<Light>();
    l->color = Color(1.0f, 0.96f, 0.88f);
    l->intensity = 0.9f;
}

void buildGround() {
    // The collider: one flat height grid (a huge box would break the wheel rays).
    constexpr float size = 800;
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = kLayerGround;
    ground->transform()->SetPosition(Vector3(-size / 2, 0, -size / 2));
    ground->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(size, size, 3));

    auto grass = lit(Color::white());
    grass->mainTexture = noiseTexture(64, Color(0.34f, 0.52f, 0.27f), Color(0.08f, 0.10f, 0.05f), 4242);
    grass->mainTextureScale = Vector2(100, 100);
    place("Grass", MeshBuilder::Plane(size, size, 8), grass, Vector3(0, -0.02f, 0));

    auto asphalt = lit(Color::white());
    asphalt->mainTexture = asphaltTexture();
    asphalt->mainTextureScale = Vector2(16, 16);
    place("Asphalt", MeshBuilder::Plane(160, 160, 4), asphalt, Vector3(0, 0.0f, 10));

    // The start pad.
    place("StartLine", MeshBuilder::Box(Vector3(8, 0.02f, 0.6f)), lit(Color(0.95f, 0.95f, 0.95f)),
          Vector3(TestWorld::StartX, 0.012f, TestWorld::StartZ + 3));
}

void buildWalls() {
    // Low concrete walls on the ground layer, so the chase camera pulls in before them.
    struct Wall {
        Vector3 pos, size;
        float yaw;
    } walls[] = {
        {{-82, 1.2f, 10}, {1.2f, 2.4f, 120}, 0},  {{82, 1.2f, -20}, {1.2f, 2.4f, 80}, 0},
        {{0, 1.2f, 92}, {120, 2.4f, 1.2f}, 0},    {{-30, 1.2f, -60}, {30, 2.4f, 1.2f}, 20},
        {{34, 1.6f, -30}, {14, 3.2f, 1.2f}, -35},
    };
    auto concrete = lit(Color(0.72f, 0.71f, 0.68f));
    auto box = MeshBuilder::Box();
    for (const Wall& w : walls) {
        GameObject* g = place("Wall", box, concrete, w.pos, w.yaw);
        g->layer = kLayerGround;
        g->transform()->SetLocalScale(w.size);
        g->AddComponent<BoxCollider>();
    }
}

void buildDriftCircle() {
    // Cones round the drift circle: props, so knocking them down is no crash.
    auto coneMesh = MeshBuilder::Cone(0.28f, 0.7f, 10);
    auto orange = lit(Color(1.0f, 0.45f, 0.08f));
    const int n = 18;
    for (int i = 0; i < n; ++i) {
        float a = float(i) / n * 2 * Mathf::PI;
        Vector3 p(TestWorld::CircleX + std::cos(a) * TestWorld::CircleRadius, 0.35f,
                  TestWorld::CircleZ + std::sin(a) * TestWorld::CircleRadius);
        GameObject* cone = place("Cone", coneMesh, orange, p);
        cone->tag = "Props";
        cone->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.7f, 0.5f));
        Rigidbody* rb = cone->AddComponent<Rigidbody>();
        rb->SetMass(4);
    }
    // A painted ring on the asphalt.
    std::vector<Vector3> ring;
    for (int i = 0; i < 64; ++i) {
        float a = float(i) / 64 * 2 * Mathf::PI;
        ring.push_back(Vector3(TestWorld::CircleX + std::cos(a) * (TestWorld::CircleRadius - 4), 0.01f,
                               TestWorld::CircleZ + std::sin(a) * (TestWorld::CircleRadius - 4)));
    }
    place("Ring", MeshBuilder::RoadStrip(ring, 0.4f, 10.0f, true), lit(Color(0.95f, 0.85f, 0.2f)), Vector3::zero());
}

void buildProps() {
    // Parked crates and barrels: kinematic until the car hits them ("RigidKine").
    auto crateMesh = MeshBuilder::Box(Vector3(1, 1, 1));
    auto wood = lit(Color(0.70f, 0.50f, 0.28f));
    auto barrelMesh = MeshBuilder::Cylinder(0.4f, 1.1f, 12);
    auto blue = lit(Color(0.15f, 0.35f, 0.75f));
    const Vector3 crates[] = {{-20, 0.5f, -10}, {-21.2f, 0.5f, -10.3f}, {-20.6f, 1.5f, -10.1f}, {30, 0.5f, 60}};
    for (const Vector3& p : crates) {
        GameObject* c = place("Crate", crateMesh, wood, p, p.x * 7);
        c->tag = "RigidKine";
        c->AddComponent<BoxCollider>();
        Rigidbody* rb = c->AddComponent<Rigidbody>();
        rb->SetMass(40);
        rb->SetIsKinematic(true);
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* b = place("Barrel", barrelMesh, blue, Vector3(-40 + float(i) * 1.1f, 0.55f, 50), 0);
        b->tag = "RigidKine";
        b->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f, 1.1f, 0.8f));
        Rigidbody* rb = b->AddComponent<Rigidbody>();
        rb->SetMass(25);
        rb->SetIsKinematic(true);
    }
    // A parked car: knocked loose without slowing the player ("TrafficCar").
    CarStyle red;
    red.police = false;
    red.bodyColor = Color(0.78f, 0.10f, 0.08f);
    red.roofColor = Color(0.12f, 0.12f, 0.12f);
    GameObject* parked = ModelBuilder::Car(red);
    parked->name = "ParkedCar";
    parked->tag = "TrafficCar";
    parked->transform()->SetPosition(Vector3(18, 0, -8));
    parked->transform()->SetRotation(Quaternion::Euler(0, 75, 0));
    parked->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 1.3f, 4.4f));
    parked->GetComponent<BoxCollider>()->SetCenter(Vector3(0, 0.75f, 0));
    Rigidbody* rb = parked->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    rb->SetIsKinematic(true);
}

void buildWater() {
    auto water = std::make_shared<Material>("transparent");
    water->color = Color(0.25f, 0.55f, 0.85f, 0.6f);

    // Shallow: a sheet of water over the asphalt; the car drives through and sprays.
    GameObject* shallow = place("ShallowWater", MeshBuilder::Plane(kShallowHalf * 2, kShallowHalf * 2, 2), water,
                                Vector3(kShallowX, 0.04f, kShallowZ));
    auto* zone = shallow->AddComponent<ShallowWater>();
    zone->halfX = zone->halfZ = kShallowHalf;

    // The spray and splash sound that follow the car (found by the car's Ombre).
    GameObject* slip = GameObject::Create("SlipWater");
    for (const char* side : {"Left", "Right"}) {
        GameObject* e = GameObject::Create(side, slip->transform());
        e->transform()->SetLocalPosition(Vector3(std::string(side) == "Left" ? -0.8f : 0.8f, 0.1f, -1.4f));
        e->transform()->SetLocalRotation(Quaternion::Euler(-35, 180, 0));
        auto* ps = e->AddComponent<ParticleSystem>(ParticlePreset::Splash);
        ps->playOnAwake = false;
        ps->emissionRate = 40;
    }
    auto* sound = slip->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->loop = true;
    sound->clip = Resources::Load<AudioClip>("sounds/tyre_squeal");
    sound->pitch = 0.55f;

    // Deep: a dark pool with a trigger on the water layer.
    auto deepMat = std::make_shared<Material>("transparent");
    deepMat->color = Color(0.05f, 0.20f, 0.45f, 0.8f);
    GameObject* deep = place("DeepWater", MeshBuilder::Plane(kDeepHalfX * 2, kDeepHalfZ * 2, 2), deepMat,
                             Vector3(kDeepX, 0.05f, kDeepZ));
    deep->layer = kLayerWater;
    auto* trig = deep->AddComponent<BoxCollider>();
    trig->SetSize(Vector3(kDeepHalfX * 2, 3, kDeepHalfZ * 2));
    trig->SetCenter(Vector3(0, 1.5f, 0));
    trig->SetIsTrigger(true);
    auto* dw = deep->AddComponent<DeepWater>();
    dw->respawn = Vector3(TestWorld::StartX, 0, TestWorld::StartZ);
    // A kerb round the pool so it reads as a hole in the ground.
    auto kerb = lit(Color(0.55f, 0.55f, 0.52f));
    auto box = MeshBuilder::Box();
    const Vector3 kerbs[][2] = {
        {{kDeepX, 0.1f, kDeepZ - kDeepHalfZ - 0.3f}, {kDeepHalfX * 2 + 1.2f, 0.2f, 0.6f}},
        {{kDeepX, 0.1f, kDeepZ + kDeepHalfZ + 0.3f}, {kDeepHalfX * 2 + 1.2f, 0.2f, 0.6f}},
        {{kDeepX - kDeepHalfX - 0.3f, 0.1f, kDeepZ}, {0.6f, 0.2f, kDeepHalfZ * 2}},
        {{kDeepX + kDeepHalfX + 0.3f, 0.1f, kDeepZ}, {0.6f, 0.2f, kDeepHalfZ * 2}},
    };
    for (const auto& k : kerbs) place("Kerb", box, kerb, k[0])->transform()->SetLocalScale(k[1]);
}

void buildCamera() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition(Vector3(TestWorld::StartX, 6, TestWorld::StartZ - 10));
    Camera* cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = 900;
    cam->fieldOfView = 60;
    camObj->AddComponent<AudioListener>();
    camObj->AddComponent<ControlSettings>();
    camObj->AddComponent<CameraMove>();
}

}  // namespace

GameObject* TestWorld::BuildDashboard(Transform* parent) {
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    Canvas* canvas = Canvas::Create("Dashboard", parent);
    canvas->screenMatch = CanvasScreenMatch::Expand;  // the HUD keeps its 800 x 480 design, like the pads
    canvas->sortingOrder = 4;
    GameObject* root = canvas->gameObject();
    const Color back(0.05f, 0.07f, 0.12f, 0.55f);

    // Top left, under the pause button: the bottom corners belong to the driving pads and
    // the top right to the minimap, so a thumb on a pad never presses the dashboard.
    const Vector2 topLeft{0, 1};
    Image* panel = RectTransform::CreateWith<Image>("Back", canvas);
    panel->rectTransform()->Place(topLeft, {10, -182}, {210, 56}, topLeft);
    panel->color = back;
    panel->raycastTarget = false;

    Text* speed = RectTransform::CreateWith<Text>("Speed", canvas);
    speed->rectTransform()->Place(topLeft, {22, -183}, {190, 32}, topLeft);
    speed->fontSize = 26;
    speed->fontStyle = FontStyle::Bold;
    speed->color = Color::white();
    speed->alignment = TextAnchor::MiddleLeft;
    speed->horizontalOverflow = HorizontalWrapMode::Overflow;
    speed->raycastTarget = false;
    speed->text = "0 km/h";

    Text* fuelLabel = RectTransform::CreateWith<Text>("FuelLabel", canvas);
    fuelLabel->rectTransform()->Place(topLeft, {22, -216}, {50, 18}, topLeft);
    fuelLabel->fontSize = 13;
    fuelLabel->fontStyle = FontStyle::Bold;
    fuelLabel->color = Color(1, 0.86f, 0.15f);
    fuelLabel->alignment = TextAnchor::MiddleLeft;
    fuelLabel->raycastTarget = false;
    fuelLabel->text = "FUEL";

    // The fuel gauge: a slider that only shows (not interactable), filled from the left.
    RectTransform* gauge = RectTransform::Create("Fuel", canvas);
    gauge->Place(topLeft, {72, -219}, {136, 12}, topLeft);
    Image* gaugeBack = gauge->gameObject()->AddComponent<Image>();
    gaugeBack->color = Color(0.15f, 0.15f, 0.18f, 0.9f);
    gaugeBack->raycastTarget = false;
    RectTransform* fill = RectTransform::Create("Fill", gauge);
    fill->Stretch(2, 2, 2, 2);
    Image* fillImg = fill->gameObject()->AddComponent<Image>();
    fillImg->color = Color(0.35f, 0.85f, 0.35f, 1);
    fillImg->raycastTarget = false;
    Slider* slider = gauge->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 1;

    // The mission counter button, beside the speed.
    RectTransform* bt = RectTransform::Create("MissionButton", canvas);
    bt->Place(topLeft, {228, -182}, {112, 56}, topLeft);
    Image* btBack = bt->gameObject()->AddComponent<Image>();
    btBack->color = Color(0.10f, 0.25f, 0.55f, 0.8f);
    Button* button = bt->gameObject()->AddComponent<Button>();
    Text* missions = RectTransform::CreateWith<Text>("Text", bt);
    missions->rectTransform()->Stretch();
    missions->fontSize = 15;
    missions->fontStyle = FontStyle::Bold;
    missions->color = Color::white();
    missions->alignment = TextAnchor::MiddleCenter;
    missions->raycastTarget = false;
    missions->text = "Mission \n0/24";

    ToolBoard* board = root->AddComponent<ToolBoard>();
    board->speedText = speed;
    board->fuelSlider = slider;
    board->missionBtn = button;
    board->missionText = missions;
    // Immediate-mode rectangles of the speed picture and the gauge, in screen pixels.
    const float r = Config::WidthRatio;
    board->rectImgSpeed = Rect(10 * r, 182 * r, 115 * r, 22 * r);
    board->rectTexture = Rect(10 * r, 206 * r, 115 * r, 30 * r);

    GameObject::Create("SpeedLabel", root->transform())->AddComponent<ToolSpeed>();
    rt.EndBuild();
    return root;
}

void TestWorld::Build() {
    Runtime& rt = Runtime::Current();
    AudioModule::Install(rt);  // the sound loader, before the first clip is asked for
    rt.BeginBuild();

    // Start-up first: it fills Config before the others' first frame and spawns the car.
    GameObject* startPad = GameObject::Create("StartPosition");
    startPad->transform()->SetPosition(Vector3(StartX, 0.3f, StartZ));
    GameObject* startObj = GameObject::Create("StartUp");
    StartUp* su = startObj->AddComponent<StartUp>();
    startObj->AddComponent<PlayerSpawn>();
    su->startPositions.push_back(startPad->transform());
    su->FromInGame = true;
    su->initCAR = true;
    su->forceModeNormalDrift = 2;  // the drift handling: this world is for sliding
    GameObject::Create("EventManager")->AddComponent<EventManager>();

    buildAir();
    buildGround();
    buildWalls();
    buildDriftCircle();
    buildProps();
    buildWater();
    buildCamera();

    // The dialog manager's object carries the drift panel, where the car looks for it.
    GameObject* gui = GameObject::Create("GuiManager");
    DriftPanel::Build(gui->transform());
    BuildDashboard();
    GameObject* helpers = GameObject::Create("TestWorld");
    helpers->AddComponent<TestWorldStarter>();
    helpers->AddComponent<TestWorldHelp>();
    rt.EndBuild();
}

void TestWorld::Register() {
    Runtime& rt = Runtime::Current();
    UIModule::GetOrCreate(rt);
    // The car roster's templates (and the handling preset hook) unless the game set them.
    if (!rt.resources().Has<RuntimeData>(RuntimeData::ResourceName)) PlayerCar::RegisterTemplates();
    rt.RegisterScene(SceneName, BuildIndex, [] { Build(); });
}

}  // namespace sp
