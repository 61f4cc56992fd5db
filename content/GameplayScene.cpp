#include "content/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/AdServices.h"
#include "content/DesktopOptions.h"
#include "content/GarageScene.h"
#include "content/HeliMissions.h"
#include "content/Helipad.h"
#include "content/LightHelipad.h"
#include "content/MissionDialogs.h"
#include "content/PlayerCar.h"
#include "content/PlayerServices.h"
#include "content/PlayerSpawn.h"
#include "content/PursuitMissions.h"
#include "content/Sounds.h"
#include "content/TestWorld.h"
#include "content/TouchPadsView.h"
#include "content/world/GameplayWorld.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/StartUp.h"
#include "core/Utils.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "missions/Fps.h"
#include "missions/ManageGUI.h"
#include "missions/ManageLimit.h"
#include "missions/ManageMission.h"
#include "missions/ManageQuality.h"
#include "missions/MissionsGui.h"
#include "missions/Misssion.h"
#include "missions/RepousseLimite.h"
#include "missions/StarsMain.h"
#include "missions/StarsOne.h"
#include "missions/StartMission.h"
#include "missions/TrackMain.h"
#include "missions/TrackNode.h"
#include "missions/TrackPath.h"
#include "missions/TrackTuto.h"
#include "missions/Write.h"
#include "platform/ledsign/LedSign.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/CarController.h"
#include "race/RuntimeData.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/InputClavier.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/TouchControls.h"
#include "world/ManageObject.h"

namespace sp {

namespace {

constexpr int kPlayerLayer = 8;
constexpr const char* kKeyHintsPref = "keyhints";  // 1 once the key hints were shown
const Color kBox{0.04f, 0.06f, 0.10f, 0.82f};
const Color kWhite{0.96f, 0.97f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.25f, 1.0f};

Text* label(Component* parent, const std::string& name, const std::string& s, int size, const Color& c, TextAnchor a,
            FontStyle style = FontStyle::Normal) {
    Text* t = RectTransform::CreateWith<Text>(name, parent);
    t->text = s;
    t->fontSize = size;
    t->fontStyle = style;
    t->color = c;
    t->alignment = a;
    t->raycastTarget = false;
    return t;
}

Image* panel(Component* parent, const std::string& name, const Color& c) {
    Image* i = RectTransform::CreateWith<Image>(name, parent);
    i->color = c;
    i->raycastTarget = false;
    return i;
}

// The collider may belong to a child of the car, so the physics component is sought upwards from
// it. Null, an object without CarPhysics and a car not tagged "Player" all give null, which lets
// triggers ignore them with one test.
CarPhysics* playerPhysics(Collider* other) {
    if (!other) return nullptr;
    CarPhysics* cp = other->GetComponentInParent<CarPhysics>();
    if (!cp || !cp->gameObject()->CompareTag("Player")) return nullptr;
    return cp;
}

// ---------------------------------------------------------------- scene components

// Keeps the scene's world data for those who read it after the build.
class GameplayWorldHolder : public Component {
public:
    // Shared and read-only: a caller of World() may keep the pointer after this object is gone.
    std::shared_ptr<const WorldData> data;
};

// Deep water: the player's car that drives in fails the run ("Don't fall in the water !").
class DeepWater : public Component {
public:
    void OnTriggerEnter(Collider* other) override {
        if (CarPhysics* cp = playerPhysics(other)) cp->FailedWater();
    }
};

// Shallow water: each side of the car sprays while its wheels are in the volume.
class ShallowWater : public Component {
public:
    // Half extents in the volume's own space, replaced by the water hook with the real size of the
    // area.
    Vector3 halfSize{5, 1, 5};

    // Compares each side with its state in the last update and calls the spray only when that
    // changes, so a car standing in water does not restart it every frame.
    void Update() override {
        MyPlayerManager* p = Config::MyPlayer.get();
        if (!p) return;
        Transform* car = p->transform();
        Vector3 d = car->position() - transform()->position();
        // Quick reject by distance: the wheels are within 3 m of the car's origin.
        float reach = std::max(halfSize.x, halfSize.z) + 4;
        // Measured along the world axes from the car's origin. With the default half size of 5 the
        // reach is 9 m on both axes.
        bool near = std::fabs(d.x) < reach && std::fabs(d.z) < reach;
        // A car that has left the area is still processed once while a side is marked wet; without
        // that the spray would never be told to stop.
        if (!near && !left_ && !right_) return;
        // The cached pair is kept while its Ombre sits on the current player's own object; after a
        // change of car both are looked up again.
        if (!spray_ || spray_->gameObject() != p->gameObject()) {
            spray_ = p->GetComponentInChildren<Ombre>();
            controller_ = p->GetComponentInChildren<CarController>();
        }
        Ombre* spray = spray_.get();
        CarController* cc = controller_.get();
        // Leaves the wet flags as they were, so a change missed now is picked up when both parts
        // can be found.
        if (!spray || !cc) return;
        // One wheel in the water, front or rear, is enough to wet its side.
        bool left = near && (wheelIn(cc, CarController::kFL) || wheelIn(cc, CarController::kRL));
        bool right = near && (wheelIn(cc, CarController::kFR) || wheelIn(cc, CarController::kRR));
        // The first argument picks the side: false for left, true for right.
        if (left != left_) spray->UpdateSlipWater(false, left);
        if (right != right_) spray->UpdateSlipWater(true, right);
        left_ = left;
        right_ = right;
    }

private:
    // Tests in the volume's local space, so a turned volume works too. The extra 0.5 in height
    // accepts a wheel centre a little above the surface: with halfSize.y = 1, up to 1.5 from the
    // middle. A missing wheel counts as dry.
    bool wheelIn(CarController* cc, int i) const {
        WheelCollider* w = cc->wheels[size_t(i)].get();
        if (!w) return false;
        Vector3 p = transform()->InverseTransformPoint(w->transform()->position());
        return std::fabs(p.x) <= halfSize.x && std::fabs(p.z) <= halfSize.z && std::fabs(p.y) <= halfSize.y + 0.5f;
    }
    Ref<Ombre> spray_;
    Ref<CarController> controller_;
    bool left_ = false, right_ = false;
};

// The screen fade a mission launch starts ("Fade"): the camera's own fade, then gone.
class LaunchFade : public Component {
public:
    // The camera is found by the name buildCamera gives it. The object goes away even when no
    // camera is found, so nothing is left behind after a launch.
    void Start() override {
        if (GameObject* cam = GameObject::Find("Main Camera"))
            if (CameraMove* cm = cam->GetComponent<CameraMove>()) cm->SetFade();
        Destroy(gameObject());
    }
};

// The first control after a spawn: the "DRIVE" button, also pressed by the first throttle
// (or Enter). It leaves the car where it stands and enters free drive (step 5, controls
// shown) through the refuel-end path of the mission flow.
class GameplayStarter : public Component {
public:
    static constexpr float ShowDelay = 0.6f;  // s after the spawn; the input chain starts at 0.5 s

    Ref<GameObject> driveBox;
    Ref<Button> driveButton;

    void Awake() override {
        if (Button* b = driveButton.get()) b->onClick.AddListener([this] { Drive(); });
        if (GameObject* box = driveBox.get()) box->SetActive(false);
    }
    void OnEnable() override {
        sub_ = EventManager::OnPlayerSpawned.Subscribe(
            [this](GameObject*) {
                waiting_ = false;
                CancelInvoke("ShowDrive");
                Invoke("ShowDrive", ShowDelay, [this] { show(); });
            },
            this);
    }
    void OnDisable() override {
        if (sub_) EventManager::OnPlayerSpawned.Unsubscribe(sub_);
        sub_ = 0;
    }
    void Update() override {
        if (!waiting_) return;
        if (Config::Step == Config::stepPause || Config::Step == Config::stepPauseLowFps) {
            // A dialog over the start: the box steps aside and comes back when it closes.
            setBox(false);
            return;
        }
        if (Config::Step != Config::stepRotation) {  // something else started the game
            hide();
            return;
        }
        setBox(true);
        if (std::fabs(InputClavier::throttleAxis()) > 0.01f || Input::GetKeyDown(KeyCode::Return)) Drive();
    }
    void Drive() {
        if (!waiting_) return;
        hide();
        if (PlayerPrefs::GetInt(kKeyHintsPref, 0) == 0) {  // the key hints were seen
            PlayerPrefs::SetInt(kKeyHintsPref, 1);
            PlayerPrefs::Save();
        }
        if (ManageMission* mm = Config::myMissionManager.get()) {
            mm->onClickLoadingRefuelEnd();
        } else {
            Config::Step = Config::stepInGameButNotReady;
            if (GameObject* c = Config::AllControl.get()) c->SetActive(true);
            Config::showGUI = true;
        }
    }

private:
    void show() {
        if (Config::Step != Config::stepRotation) return;
        waiting_ = true;
        if (GameObject* box = driveBox.get()) box->SetActive(true);
    }
    void hide() {
        waiting_ = false;
        setBox(false);
    }
    void setBox(bool on) {
        if (GameObject* box = driveBox.get())
            if (box->activeSelf() != on) box->SetActive(on);
    }
    int sub_ = 0;
    bool waiting_ = false;
};

// ---------------------------------------------------------------- sounds

// A short, quiet loop for the mission music: a bass line and a hi-hat at 120 bpm.
std::shared_ptr<AudioClip> missionMusic() {
    const int rate = 22050;
    const float beat = 0.5f;
    // 16 beats of half a second give 8 s, or 176400 samples. The eight bass notes last two beats
    // each, so the clip ends just as the pattern does and loops on the beat.
    const int frames = int(rate * beat * 16);
    std::vector<float> s(size_t(frames), 0.0f);
    const float bass[8] = {55.0f, 55.0f, 65.4f, 49.0f, 55.0f, 73.4f, 65.4f, 49.0f};
    // The fixed seed makes the same clip each time. It must not be zero, since this shift-and-xor
    // generator would then give nothing but zeros.
    uint32_t noise = 0x1234567u;
    for (int i = 0; i < frames; ++i) {
        float t = float(i) / rate;
        int b = int(t / beat);
        float inBeat = t - float(b) * beat;
        // At t = 3.2 s the beat index is 6, so note 3 plays at 49 Hz.
        float f = bass[(b / 2) % 8];
        // Restarts at 1 on each beat and falls to about 0.08 by its end, which gives every note a
        // plucked start.
        float env = std::exp(-inBeat * 5.0f);
        // A square wave at the note's pitch with height 0.11, joined below by a sine one octave
        // higher.
        float v = 0.22f * env * (std::sin(2 * Mathf::PI * f * t) > 0 ? 1.0f : -1.0f) * 0.5f;
        v += 0.18f * env * std::sin(2 * Mathf::PI * f * 2 * t);
        // Time within the current half beat, so the hat strikes four times a second and has
        // dropped to about 5% after 50 ms.
        float half = std::fmod(t, beat * 0.5f);
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        float n = float(noise) / 4294967295.0f * 2 - 1;
        v += 0.06f * n * std::exp(-half * 60.0f);
        // The three parts add up to at most 0.11 + 0.18 + 0.06 = 0.35, so after scaling the peak
        // is near 0.21 and cannot clip.
        s[size_t(i)] = v * 0.6f;
    }
    return AudioClip::Create("mission-music", frames, 1, rate, std::move(s));
}

// ---------------------------------------------------------------- builders

void registerPrefabs(Runtime& rt) {
    HeliMissions::Register();  // the helicopter missions' world objects
    if (!rt.resources().Has<Prefab>("Fade"))
        rt.resources().Register<Prefab>("Fade", [] {
            return std::make_shared<Prefab>(Prefab{"Fade", [] {
                                                       GameObject* go = GameObject::Create("Fade");
                                                       go->AddComponent<LaunchFade>();
                                                       return go;
                                                   }});
        });
}

// The name matters, because LaunchFade searches for it. The camera starts 6 m above and 10 m
// behind the given point along world z, whichever way the start position faces.
GameObject* buildCamera(const Vector3& at) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition(at + Vector3(0, 6, -10));
    Camera* cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = 1300;
    cam->fieldOfView = 60;
    camObj->AddComponent<AudioListener>();
    camObj->AddComponent<ControlSettings>();
    camObj->AddComponent<CameraMove>();
    camObj->AddComponent<Write>();
    return camObj;
}

// "AllControl" > "GuiControl" (ManageGUI) > the pads, the dashboard and the pause button.
void buildControls() {
    GameObject* all = GameObject::Create("AllControl");
    GameObject* guiControl = GameObject::Create(ManageGUI::ObjectName, all->transform());
    // Drawn once a finger touches the screen or a touch layout is picked in the options.
    TouchControls::Build(guiControl->transform())->AddComponent<TouchPadsView>();
    TestWorld::BuildDashboard(guiControl->transform());

    Canvas* canvas = Canvas::Create("PauseCanvas", guiControl->transform());
    canvas->screenMatch = CanvasScreenMatch::Expand;  // the HUD keeps its 800 x 480 design, like the pads
    canvas->sortingOrder = 6;
    RectTransform* pause = RectTransform::Create("PauseButton", canvas);
    // Top left, under the track panel and clear of the drift counter in the middle.
    pause->Place({0, 1}, {10, -136}, {56, 40}, {0, 1});
    Image* back = pause->gameObject()->AddComponent<Image>();
    back->color = kBox;
    Button* b = pause->gameObject()->AddComponent<Button>();
    b->targetGraphic = back;
    Text* t = label(pause, "Label", "II", 22, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->rectTransform()->Stretch();

    ManageGUI* mg = guiControl->AddComponent<ManageGUI>();
    mg->pauseBtn = b;
    AdServices::AddFuelOffer(canvas);  // the rewarded refuel, beside the pause button
}

// "W/Up drive, Space handbrake, R reset, P pause - pad: RightTrigger, South handbrake...",
// from the bindings as the player set them.
std::string keyHints() {
    const InputBindings b = Input::bindings();
    auto keys = [&](const char* name) {
        const InputBinding* x = b.Find(name);
        std::string s;
        if (x)
            for (const auto* list : {&x->positive, &x->negative})
                for (KeyCode k : *list) s += (s.empty() ? "" : "/") + std::string(KeyCodeName(k));
        return s.empty() ? std::string("-") : s;
    };
    auto pad = [&](const char* name) {
        const InputBinding* x = b.Find(name);
        std::string s;
        for (GamepadButton g : x ? x->padPositive : std::vector<GamepadButton>{})
            s += (s.empty() ? "" : "/") + std::string(GamepadButtonName(g));
        return s.empty() ? std::string("-") : s;
    };
    return "Keys: " + keys("Vertical") + " drive, " + keys("Horizontal") + " steer,\n" + keys("Brake") +
           " handbrake, " + keys("Reset") + " reset, " + keys("Pause") + " pause\nPad: triggers drive, stick steers, " +
           pad("Brake") + " handbrake, " + pad("Reset") + " reset, " + pad("Pause") + " pause";
}

void buildDriveBox() {
    Canvas* canvas = Canvas::Create("DriveBox");
    canvas->screenMatch = CanvasScreenMatch::Expand;  // the HUD keeps its 800 x 480 design, like the pads
    canvas->sortingOrder = 8;
    GameObject* root = canvas->gameObject();
    Image* back = panel(canvas, "Back", kBox);
    back->rectTransform()->Place({0.5f, 0.5f}, {0, 74}, {460, 170});  // above the car
    // The keys and pad buttons are hinted once, on the first launch; later only the missions.
    const bool firstTime = PlayerPrefs::GetInt(kKeyHintsPref, 0) == 0;
    Text* hint = label(back, "Hint",
                       firstTime ? keyHints() + "\nDrive into a glowing pad to start a mission"
                                 : std::string("Drive into a glowing pad to start a mission"),
                       firstTime ? 12 : 15, kWhite, TextAnchor::MiddleCenter);
    hint->horizontalOverflow = HorizontalWrapMode::Wrap;
    hint->rectTransform()->Place({0.5f, 1}, {0, -6}, {444, 82}, {0.5f, 1});
    RectTransform* bt = RectTransform::Create("DriveButton", back);
    bt->Place({0.5f, 0}, {0, 14}, {220, 64}, {0.5f, 0});
    Image* btBack = bt->gameObject()->AddComponent<Image>();
    btBack->color = Color(0.15f, 0.70f, 0.36f, 1.0f);
    Button* button = bt->gameObject()->AddComponent<Button>();
    button->targetGraphic = btBack;
    Text* t = label(bt, "Label", "DRIVE", 30, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->rectTransform()->Stretch();

    GameObject* starter = GameObject::Create("GameStarter");
    auto* s = starter->AddComponent<GameplayStarter>();
    s->driveBox = root;
    s->driveButton = button;
}

std::vector<TrafficRoad> trafficRoads(const WorldData& w) {
    std::vector<TrafficRoad> roads;
    for (const RoadData& r : w.roads) {
        // Traffic stays off the drift courses and off roads that belong to a track spot. A road
        // with fewer than two samples has no segment to drive along.
        if (r.kind == "track" || r.trackSpot > 0 || r.samples.size() < 2) continue;
        std::vector<Vector3> pts;
        for (const PathSample& q : r.samples) pts.push_back(q.position);
        roads.emplace_back(std::move(pts), r.closed);
    }
    return roads;
}

void attachMissions(GameObject* missions, const std::vector<GameObject*>& anchors) {
    ManageMission* mm = missions->AddComponent<ManageMission>();
    // The launch jingle is the controller's own sound; the music plays during a run.
    addSound(missions, "jingle", 0.8f);
    GameObject* musicObj = GameObject::Create("MissionMusic", missions->transform());
    AudioSource* music = musicObj->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->volume = Config::muteMusic ? 0.0f : 0.45f;
    music->clip = missionMusic();
    mm->audioMusic = music;
    musicObj->AddComponent<MusicVolume>();  // the music volume of the options
    (void)anchors;  // the anchors carry their StartMission; the controller gathers them below itself
}

void attachAnchor(GameObject* anchor, const TrackData& t) {
    StartMission* s = anchor->AddComponent<StartMission>();
    s->ID = t.spot;
    // Both points are children made by the world builder and found by name. If one is missing the
    // anchor keeps its StartMission with an empty reference, and the warning names the spot.
    s->SpawnStart = anchor->transform()->Find("SpawnStart");
    s->ReSpawn = anchor->transform()->Find("ReSpawn");
    if (!s->SpawnStart || !s->ReSpawn)
        Debug::LogWarning("Gameplay: start anchor of spot " + std::to_string(t.spot) + " lacks its start or respawn");
}

}  // namespace

// ---------------------------------------------------------------- tracks

GameObject* GameplayScene::BuildTrackTuto(Transform* parent, const TrackData& track) {
    Canvas* canvas = Canvas::Create("TrackTuto", parent);
    canvas->screenMatch = CanvasScreenMatch::Expand;  // laid out with the HUD it sits beside
    canvas->sortingOrder = 7;
    Image* back = panel(canvas, "Back", kBox);
    // On the right, under the minimap: clear of the drift counter and the last drift's
    // result (top middle), the track's total, time and laps (top left) and the car.
    back->rectTransform()->Place({1, 0.5f}, {-10, -44}, {300, 212}, {1, 0.5f});
    label(back, "Title", track.name, 22, kGold, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->rectTransform()
        ->Place({0.5f, 1}, {0, -8}, {284, 30}, {0.5f, 1});
    Text* body = label(back, "Help",
                       "Drive the course through every gate, lap after lap.\n"
                       "Slide the corners: throttle, steer in, tap the handbrake, "
                       "then hold the slide on the throttle and counter-steer.\n"
                       "Bank the drift points of the goal before the time runs out.\n"
                       "The arrow points the way; the wrong way scores nothing.",
                       12, kWhite, TextAnchor::UpperLeft);
    body->horizontalOverflow = HorizontalWrapMode::Wrap;
    body->rectTransform()->Place({0.5f, 1}, {0, -40}, {284, 168}, {0.5f, 1});
    canvas->gameObject()->AddComponent<TrackTuto>();
    return canvas->gameObject();
}

void GameplayScene::AttachTrack(const TrackPrefabParts& parts, const TrackData& track) {
    GameObject* root = parts.root;
    if (!root || !parts.trackPath) {
        Debug::LogError("Gameplay: track object of spot " + std::to_string(track.spot) + " has no course");
        return;
    }
    TrackPath* path = parts.trackPath->gameObject()->AddComponent<TrackPath>();
    path->refreshOnAwake = false;
    path->Refresh();  // TrackNode on every node, linked to its neighbours

    TrackMain* tm = root->AddComponent<TrackMain>();
    tm->trackPath = parts.trackPath;
    tm->LedSign = parts.ledSign;
    tm->CrashedSmokes = parts.crashedSmokes;
    tm->ForceRespawn = parts.forceRespawn;
    tm->roadHalfWidth = track.width * 0.5f;
    addSound(root, "whoosh", 0.9f);  // the finish
    BuildTrackTuto(root->transform(), track);
}

// ---------------------------------------------------------------- the scene

void GameplayScene::Build() {
    Runtime& rt = Runtime::Current();
    AudioModule::Install(rt);
    UIModule::GetOrCreate(rt);
    registerPrefabs(rt);
    rt.BeginBuild();

    auto world = std::make_shared<WorldData>(GameplayWorld::Load());
    GameObject* holder = GameObject::Create("WorldData");
    holder->AddComponent<GameplayWorldHolder>()->data = world;
    AdServices::Ensure();              // when the game opens straight on the open world
    AdServices::AddSceneController();  // the dialogs' "Admob"

    // The quality manager first: the distance-checked objects see its refresh pulse.
    GameObject* fps = GameObject::Create("Fps");
    fps->AddComponent<ManageQuality>();
    fps->AddComponent<Fps>();

    GameObject* startObj = GameObject::Create("StartUp");
    StartUp* su = startObj->AddComponent<StartUp>();
    startObj->AddComponent<PlayerSpawn>();
    su->FromInGame = true;
    su->initCAR = true;
    su->forceModeNormalDrift = 2;  // the drift handling
    GameObject::Create("EventManager")->AddComponent<EventManager>();

    // The world, with the game's components on what it makes.
    WorldHooks hooks;
    hooks.onTrackPrefab = [](const TrackPrefabParts& parts, const TrackData& t) { AttachTrack(parts, t); };
    hooks.onMissions = attachMissions;
    hooks.onStartAnchor = attachAnchor;
    hooks.onMissionAnchor = [](GameObject* anchor, int spot) {
        StartMission* s = anchor->AddComponent<StartMission>();
        s->ID = spot;
        s->SpawnStart = anchor->transform()->Find("SpawnStart");
        s->ReSpawn = anchor->transform()->Find("ReSpawn");
    };
    hooks.onMissionSpot = [](const MissionSpotInfo& s) {
        if (!s.trigger) return;
        Misssion* m = s.trigger->AddComponent<Misssion>();
        m->initMissionId = s.missionId;
        m->spotId = s.spotId;
    };
    hooks.onWater = [](GameObject* volume, const WaterArea& a) {
        if (a.deep) {
            volume->AddComponent<DeepWater>();
        } else {
            auto* sw = volume->AddComponent<ShallowWater>();
            sw->halfSize = Vector3(a.size.x * 0.5f, std::max(0.5f, (a.top - a.bottom) * 0.5f), a.size.y * 0.5f);
        }
    };
    StarsMain* stars = nullptr;
    hooks.onMainStars = [&stars](GameObject* g) { stars = StarsMain::Attach(g); };
    hooks.onBonusStar = [&stars](GameObject* g, const StarData& s) { StarsOne::Attach(g, s.id, stars); };
    hooks.onLimitFence = [](GameObject* fence, const LimitData& l) {
        if (!fence || !fence->transform()->parent()) return;
        ManageLimit* ml = fence->transform()->parent()->gameObject()->AddComponent<ManageLimit>();
        ml->thisGameobject = fence;
        ml->Distance = l.activeBeyond;
    };
    hooks.onPushZone = [](const PushZoneInfo& z) {
        if (!z.volume) return;
        RepousseLimite* r = z.volume->AddComponent<RepousseLimite>();
        r->X = z.X;
        r->Z = z.Z;
        r->force = z.force;
    };
    hooks.onPropGroup = [](GameObject* g, const PropGroupData& d) {
        ManageObject::AttachDistanceMarker(g, d.distance);
        PlayerServices::AttachPropDistances(g);
    };
    GameplayWorldObjects objs = GameplayWorld::Build(*world, hooks);
    // The police pursuits' world objects, from the world's pursuit layouts.
    {
        auto layouts = std::make_shared<PursuitLayouts>(PursuitMissions::Load(*world));
        for (const std::string& p : layouts->problems) Debug::LogWarning(p);
        PursuitMissions::SetCurrent(layouts);
        PursuitMissions::Register(rt.resources(), *world, layouts);
    }
    GameObject::Create("ManageObject")->AddComponent<ManageObject>();

    for (Transform* t : objs.markers.startPositions) su->startPositions.push_back(t);
    Vector3 first = objs.markers.startPositions.empty() ? Vector3::zero() : objs.markers.startPositions[0]->position();
    buildCamera(first);

    // Dialogs, drift panel and the map; the mission list hands the spots their missions.
    ManageDialog* dialogs = MissionDialogs::Build();
    (void)dialogs;
    MissionDialogs::BuildMiniMap(nullptr, MissionDialogs::RoadsOf(*world));
    if (GameObject* box = rt.FindObject("MissionsBox"))
        if (MissionsGui* list = box->GetComponent<MissionsGui>()) {
            list->misssions.clear();
            for (const MissionSpotInfo& s : objs.markers.spots)
                if (s.trigger) list->misssions.push_back(s.trigger->GetComponent<Misssion>());
        }

    buildControls();
    PlayerServices::Build(rt.FindObject(ManageGUI::ObjectName)->transform());
    Helipad::Build(*world);       // the helicopter at the airfield, after the controls it hides in flight
    LightHelipad::Build(*world);  // the light copter on the airfield's north side

    GameObject* trafficObj = GameObject::Create("Traffic");
    TrafficSystem* traffic = trafficObj->AddComponent<TrafficSystem>();
    traffic->SetRoads(trafficRoads(*world));

    buildDriveBox();
    rt.EndBuild();
}

void GameplayScene::Register() {
    Runtime& rt = Runtime::Current();
    UIModule::GetOrCreate(rt);
    AudioModule::Install(rt);
    // Skipped when the player's car data is already registered, so an earlier registration is not
    // replaced.
    if (!rt.resources().Has<RuntimeData>(RuntimeData::ResourceName)) PlayerCar::RegisterTemplates();
    GarageScene::RegisterResources();  // the garage's tyre models, fitted to the player's car
    registerPrefabs(rt);
    rt.RegisterScene(SceneName, BuildIndex, [] { Build(); });
}

// Also finds an inactive holder. The result is null without a runtime or when this scene is not
// loaded.
std::shared_ptr<const WorldData> GameplayScene::World() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    GameplayWorldHolder* h = rt->FindObjectOfType<GameplayWorldHolder>(true);
    return h ? h->data : nullptr;
}

// Gives the button just while its box is visible, so a non-null result means it can be pressed
// now. The starter is found even when the box is hidden, since it lives on another object.
Button* GameplayScene::DriveButton() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    GameplayStarter* s = rt->FindObjectOfType<GameplayStarter>(true);
    if (!s || !s->driveBox || !s->driveBox->activeInHierarchy()) return nullptr;
    return s->driveButton.get();
}

}  // namespace sp
