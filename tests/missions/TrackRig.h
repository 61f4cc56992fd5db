#pragma once
// A small drift track in a headless gameplay scene: flat ground, the player's police
// car, the drift panel under "GuiManager", the mission flow on "Missions" with one start
// anchor (spot 1), the dialogs as bare objects, and the mission object
// "mission/M1-prefab": a rectangular course of nine nodes with TrackMain, its LED sign,
// crash smoke, forced respawn and help overlay. The mission record is catalogue mission 1 with the
// fixture's own goal, laps, time and damage. The car is moved along the course by hand
// (kinematic), so node passing and laps do not depend on how it drives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/DriftPanel.h"
#include "content/PlayerCar.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/InitMissions.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "missions/ManageMission.h"
#include "missions/StartMission.h"
#include "missions/TrackMain.h"
#include "missions/TrackNode.h"
#include "missions/TrackPath.h"
#include "missions/TrackTuto.h"
#include "platform/ledsign/LedSign.h"
#include "support/game/GameTest.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriftManager.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/PlayerMove.h"

namespace sp::test {

struct TrackSetup {
    float goal = 1500;
    float bonus2 = 10, bonus3 = 20;
    float laps = 1;
    float time = 200;
    float damage = 0;
};

struct TrackRig : GameTest {
    static constexpr float kFrame = 1.0f / 45.0f;

    // The course: along +X from the start, round a rectangle anticlockwise seen from
    // above (x from -40 to 40, z from 60 to 140), back to just before node 1.
    static std::vector<Vector3> NodePositions() {
        return {{-10, 0.5f, 60},  {20, 0.5f, 60},   {40, 0.5f, 80},  {40, 0.5f, 120}, {20, 0.5f, 140},
                {-20, 0.5f, 140}, {-40, 0.5f, 120}, {-40, 0.5f, 80}, {-30, 0.5f, 60}};
    }
    static Vector3 StartPosition() { return {-32, 0.5f, 60}; }

    TrackSetup setup;
    ManageMission* mm = nullptr;
    StartMission* anchor = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    DriftManager* panel = nullptr;
    GameObject* winBox = nullptr;
    GameObject* lostBox = nullptr;
    GameObject* allControl = nullptr;
    Vector3 carAt;  // where the hand-driven car is

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        return o;
    }

    void SetUp() override {
        GameTest::SetUp();
        start();
        UIModule::GetOrCreate(*rt);
        InitMissions::setAllMissions();
        PlayerPrefs::SetInt(ManageMission::FirstLaunchKey, 1);
        registerTrack();
    }

    // The track object as the world's prefab makes it, with the mission's components.
    static GameObject* BuildTrackObject() {
        GameObject* root = object("M1-prefab");
        GameObject* path = object("trackPath", root->transform());
        // Bare children, named out of order: the path names, links and turns them.
        int k = 0;
        for (const Vector3& p : NodePositions()) object("node" + std::to_string(10 - k++), path->transform(), p);
        path->AddComponent<TrackPath>();
        LedSign* sign =
            LedSign::CreateSignProp("LedSign", root->transform(), Vector3(-20, 0, 50), Quaternion::identity());
        GameObject* smoke = object("CrashedSmokes", root->transform(), StartPosition());
        smoke->SetActive(false);
        GameObject* fr = object("ForceRespawn", root->transform(), Vector3(-60, 0.5f, 40));
        fr->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        // The help overlay over the track's first view.
        Canvas* tuto = Canvas::Create("TrackTuto", root->transform());
        RectTransform::CreateWith<Image>("Back", tuto)->color = Color(0, 0, 0, 0.6f);
        RectTransform::CreateWith<Text>("Help", tuto)->text = "Hold the slide through the corners";
        tuto->gameObject()->AddComponent<TrackTuto>();
        auto* tm = root->AddComponent<TrackMain>();
        tm->trackPath = path->transform();
        tm->LedSign = sign;
        tm->CrashedSmokes = smoke;
        tm->ForceRespawn = fr->transform();
        return root;
    }

    void registerTrack() {
        rt->resources().Register<Prefab>("mission/M1-prefab", [] {
            return std::make_shared<Prefab>(Prefab{"M1-prefab", [] { return BuildTrackObject(); }});
        });
    }

    void build() {
        OneMission& m = *Config::AllMissions[0];
        m.star1 = setup.goal;
        m.star2 = setup.bonus2;
        m.star3 = setup.bonus3;
        m.opt1 = setup.laps;
        m.opt2 = setup.time;
        m.opt3 = setup.damage;

        rt->BeginBuild();
        flatGround(400);
        allControl = object("AllControl");
        Config::AllControl = allControl;
        GameObject* gui = object("GuiManager");
        panel = DriftPanel::Build(gui->transform());
        for (const char* name : {"LoadingMissionBox", "WinBox", "LostBox", "MissionsBox"}) {
            GameObject* box = object(name, gui->transform());
            box->SetActive(false);
            if (std::string(name) == "WinBox") winBox = box;
            if (std::string(name) == "LostBox") lostBox = box;
        }
        GameObject* missions = object("Missions");
        mm = missions->AddComponent<ManageMission>();
        GameObject* a = object("StartMission1", missions->transform(), StartPosition());
        anchor = a->AddComponent<StartMission>();
        anchor->ID = 1;
        GameObject* start = object("SpawnStart", a->transform(), StartPosition());
        start->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        GameObject* back = object("ReSpawn", a->transform(), Vector3(-60, 0.5f, 20));
        anchor->SpawnStart = start->transform();
        anchor->ReSpawn = back->transform();
        mm->allMission = {anchor};
        rt->EndBuild();

        rt->BeginBuild();
        car = PlayerCar::Build(0);
        car->name = "Player";
        car->transform()->SetPosition(Vector3(-60, 0.3f, 20));
        rt->EndBuild();
        body = car->GetComponent<Rigidbody>();
        Config::MyPlayer = car->GetComponent<MyPlayerManager>();
        EventManager::OnPlayerSpawned.Raise(car);
        frames(3);
    }

    CarPhysics* physics() const { return car->GetComponent<CarPhysics>(); }
    PlayerMove* move() const { return car->GetComponent<PlayerMove>(); }
    TrackMain* track() const {
        GameObject* go = GameObject::Find("M1-prefab");
        return go ? go->GetComponent<TrackMain>() : nullptr;
    }
    LedSign* sign() const {
        TrackMain* t = track();
        return t ? t->LedSign.get() : nullptr;
    }
    std::string panelText(const Ref<Text>& t) const { return t ? t->text : std::string("<none>"); }

    // Briefing, go, and the first throttle: the track runs in step 1, the car held by hand.
    void launch() {
        build();
        mm->SpawnCar(nullptr, false);
        seconds(0.6f);
        mm->PreLaunchMission(anchor, 1);
        seconds(1.1f);
        mm->onClickLaunchMission();
        frames(1);
        ASSERT_NE(track(), nullptr);
        body->SetIsKinematic(true);
        carAt = StartPosition();
        place(carAt, Vector3(1, 0, 0));
        move()->Forward(1);
        frames(1);
        move()->Forward(0);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }

    void place(const Vector3& p, const Vector3& heading) {
        body->SetPosition(p);
        body->SetRotation(Quaternion::LookRotation(heading));
        car->transform()->SetPositionAndRotation(p, Quaternion::LookRotation(heading));
        body->SetVelocity(Vector3::zero());
    }

    // Moves the car to `to` in steps of about 2 m a frame, facing the way it goes.
    void driveTo(const Vector3& to) {
        Vector3 d = to - carAt;
        d.y = 0;
        int n = std::max(1, int(d.magnitude() / 2.0f));
        Vector3 from = carAt;
        for (int i = 1; i <= n; ++i) {
            carAt = Vector3::Lerp(from, to, float(i) / float(n));
            place(carAt, d);
            frames(1);
        }
    }
    // One lap from the car's place: through every node and just over the last one's line.
    void driveLap() {
        for (const Vector3& p : NodePositions()) driveTo(p);
        driveTo(Vector3(-26, 0.5f, 60));  // over the line of the last node
    }

    // A drift of `points` banked the way the car banks one.
    void bank(float points) {
        CarPhysics* cp = physics();
        cp->driftPoint = points;
        cp->DriftEnd(true);
    }
};

}  // namespace sp::test
