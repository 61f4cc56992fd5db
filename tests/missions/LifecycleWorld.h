#pragma once
// A small headless gameplay scene for the mission flow: a flat ground, the player's
// police car as the game builds it, the "Missions" object with
// two start anchors (spots 1 and 6), a spot trigger for missions 1 (spot 1) and 2
// (spot 6), the dialog objects by their scene names, the mission pop-up with its two
// buttons, the bonus pickups, the control layer, a camera and the road traffic. The
// mission objects "mission/M1-prefab" and "mission/M6-prefab" hold a stand-in
// controller that reports through the mission report contract when a test asks it to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/PlayerCar.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/InitMissions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UIModule.h"
#include "missions/ManageMission.h"
#include "missions/Misssion.h"
#include "missions/StartMission.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/game/GameTest.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/PlayerMove.h"

namespace sp::test {

// A mission-type controller that does what the report contract asks, on request: it
// acts only in step 1 and reports once.
class StandInMission : public Component {
public:
    enum class Outcome { None, Win, Lose };
    inline static Outcome next = Outcome::None;
    inline static int stars = 2;
    inline static bool forcePose = false;
    inline static Vector3 forcedPosition{40, 0, -40};
    inline static int created = 0;
    bool reported = false;

    void Awake() override { ++created; }
    void Update() override {
        if (Config::Step != Config::stepInGame || reported || next == Outcome::None) return;
        reported = true;
        if (next == Outcome::Win) {
            Config::winNbStar = stars;
            Config::currentScore = 1234;
            Config::currentScore2 = 12;
            Config::winScore = "42.0";
            if (forcePose) {
                Config::ForcePositionCopter = forcedPosition;
                Config::ForceRotationCopter = Quaternion::Euler(0, 90, 0);
            }
            Config::myMissionManager->WinMission();
        } else {
            Config::failedExplication = "You were too slow...";
            Config::myMissionManager->LostMission();
        }
        next = Outcome::None;
    }
};

struct LifecycleWorld : GameTest {
    static constexpr float kFrame = 1.0f / 45.0f;

    GameObject* missions = nullptr;
    ManageMission* mm = nullptr;
    StartMission* anchor1 = nullptr;
    StartMission* anchor6 = nullptr;
    GameObject* hidden6 = nullptr;  // hidden while a mission of spot 6 runs
    Misssion* spot1 = nullptr;
    Misssion* spot6 = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    GameObject* allControl = nullptr;
    GameObject* stars = nullptr;
    GameObject* gui = nullptr;    // "GuiManager"
    GameObject* popUp = nullptr;  // the pop-up container; its first child is the panel
    GameObject* popUpPanel = nullptr;
    Button* startBtn = nullptr;
    Button* cancelBtn = nullptr;
    GameObject* loadingBox = nullptr;  // the dialogs, by their scene names
    GameObject* winBox = nullptr;
    GameObject* lostBox = nullptr;
    GameObject* missionsBox = nullptr;
    CameraMove* cam = nullptr;
    TrafficSystem* traffic = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 3;
        return o;
    }

    void SetUp() override {
        GameTest::SetUp();
        StandInMission::next = StandInMission::Outcome::None;
        StandInMission::stars = 2;
        StandInMission::forcePose = false;
        StandInMission::created = 0;
        start();
        UIModule::GetOrCreate(*rt);
        InitMissions::setAllMissions();
        for (int spot : {1, 6})
            rt->resources().Register<Prefab>("mission/" + ManageMission::MissionObjectName(spot), [] {
                return std::make_shared<Prefab>(Prefab{"stand-in mission", [] {
                                                           GameObject* go = GameObject::Create("Mission");
                                                           go->AddComponent<StandInMission>();
                                                           return go;
                                                       }});
            });
        buildScene();
        spawnPlayer();
        frames(3);
    }

    StartMission* anchor(int id, Vector3 at) {
        GameObject* go = object(("Start" + std::to_string(id)).c_str(), missions->transform(), at);
        auto* a = go->AddComponent<StartMission>();
        a->ID = id;
        GameObject* start = object("SpawnStart", go->transform(), at + Vector3(0, 0.2f, 20));
        GameObject* back = object("ReSpawn", go->transform(), at + Vector3(0, 0.2f, -20));
        back->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        a->SpawnStart = start->transform();
        a->ReSpawn = back->transform();
        return a;
    }

    Misssion* spot(const char* name, int missionId, int spotId, Vector3 at) {
        GameObject* go = object(name, nullptr, at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({8, 4, 8});
        box->SetIsTrigger(true);
        auto* m = go->AddComponent<Misssion>();
        m->initMissionId = missionId;
        m->spotId = spotId;
        if (spotsOwnThePopUp()) {
            m->popUpForMission = popUp;
            m->missionStartBtn = startBtn;
            m->missionCancelBtn = cancelBtn;
        }
        return m;
    }

    // The dialogs as bare objects with their scene names: the mission flow shows and
    // hides them itself when they carry no dialog component.
    virtual void buildDialogs() {
        for (GameObject** box : {&loadingBox, &winBox, &lostBox, &missionsBox}) {
            const char* name = box == &loadingBox ? "LoadingMissionBox"
                               : box == &winBox   ? "WinBox"
                               : box == &lostBox  ? "LostBox"
                                                  : "MissionsBox";
            *box = object(name, gui->transform());
            (*box)->SetActive(false);
        }
    }
    // The spot triggers get the pop-up from the scene data here; the dialog manager gives
    // it to them when there is one.
    virtual bool spotsOwnThePopUp() const { return true; }

    void buildScene() {
        rt->BeginBuild();
        flatGround(800);

        allControl = object("AllControl");
        Config::AllControl = allControl;
        stars = object("MainStars");
        GameObject* camObj = object("Main Camera", nullptr, Vector3(0, 5, -10));
        camObj->AddComponent<Camera>();
        cam = camObj->AddComponent<CameraMove>();

        gui = object("GuiManager");
        popUp = object("popUpForMission", gui->transform());
        popUpPanel = object("Panel", popUp->transform());
        startBtn = object("Start", popUpPanel->transform())->AddComponent<Button>();
        cancelBtn = object("Cancel", popUpPanel->transform())->AddComponent<Button>();
        popUpPanel->SetActive(false);
        buildDialogs();

        GameObject* trafficObj = object("Traffic");
        traffic = trafficObj->AddComponent<TrafficSystem>();
        traffic->SetRoads({TrafficRoad({{-300, 0, 300}, {300, 0, 300}})});

        missions = object("Missions");
        mm = missions->AddComponent<ManageMission>();
        anchor1 = anchor(1, Vector3(0, 0, 100));
        anchor6 = anchor(6, Vector3(150, 0, 100));
        hidden6 = object("Hidden6", nullptr, Vector3(150, 0, 150));
        anchor6->HideObject_M.push_back(hidden6);
        anchor6->Speed_M = 90;
        anchor6->CamAngleY = 12;
        mm->allMission = {anchor1, anchor6};

        spot1 = spot("Spot1", 1, 1, Vector3(0, 1, 0));
        spot6 = spot("Spot6", 2, 6, Vector3(150, 1, 0));
        rt->EndBuild();
    }

    void spawnPlayer() {
        rt->BeginBuild();
        car = PlayerCar::Build(0);
        car->name = "Player";
        car->transform()->SetPosition(Vector3(0, 0.1f, -60));
        rt->EndBuild();
        body = car->GetComponent<Rigidbody>();
        Config::MyPlayer = car->GetComponent<MyPlayerManager>();
        EventManager::OnPlayerSpawned.Raise(car);
    }

    CarPhysics* physics() const { return car->GetComponent<CarPhysics>(); }
    PlayerMove* move() const { return car->GetComponent<PlayerMove>(); }

    // Free drive with the controls up, as the scene's first control does after a spawn.
    void freeDrive() {
        mm->SpawnCar(nullptr, false);
        seconds(0.6f);  // the command layer starts 0.5 s after the car
    }
    void throttle() {
        move()->Forward(1);
        frames(1);
        move()->Forward(0);
    }
    // Puts the car in a spot's trigger and lets the physics see it.
    void enterSpot(Misssion* s) {
        Vector3 p = s->transform()->position();
        car->transform()->SetPosition(Vector3(p.x, 0.1f, p.z));
        body->SetVelocity(Vector3::zero());
        frames(3);
    }
    void leaveSpot(Misssion* s) {
        Vector3 p = s->transform()->position();
        car->transform()->SetPosition(Vector3(p.x, 0.1f, p.z - 40));
        frames(3);
    }
    void pressKey(KeyCode k) {
        Input::InjectKey(k, true);
        frames(1);
        Input::InjectKey(k, false);
        frames(1);
    }
    // Spot trigger -> start -> briefing after 1 s -> go: the mission is running in step 5.
    void launchFromSpot(Misssion* s) {
        enterSpot(s);
        startBtn->Press();
        seconds(1.1f);
        mm->onClickLaunchMission();
        frames(1);
    }
    GameObject* missionObject(int spot) const {
        for (GameObject* go : rt->objects())
            if (go && !go->isDestroying() && go->name == ManageMission::MissionObjectName(spot)) return go;
        return nullptr;
    }
    Vector3 carPos() const { return car->transform()->position(); }
};

}  // namespace sp::test
