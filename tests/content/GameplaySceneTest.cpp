// The "Gameplay" scene as the game builds it: every object the mission code looks up by
// name, the mission spots and anchors of the catalogue, the track prefabs with their
// mission components, the first control after a spawn (the DRIVE button or the first
// throttle), a mission started at its spot running its track, and the way from the
// splash through the menu into the open world.
#include <gtest/gtest.h>
#include "air/HeliMissionVehicle.h"
#include "missions/MissionTypes.h"

#include <memory>
#include <set>
#include <string>

#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "content/MenuScenes.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/MissionCatalogue.h"
#include "core/OneMission.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "menus/Menu46.h"
#include "missions/ItemMission.h"
#include "missions/LoadingMissionGui.h"
#include "missions/ManageGUI.h"
#include "missions/ManageMission.h"
#include "missions/MissionTypes.h"
#include "missions/MissionsGui.h"
#include "missions/Misssion.h"
#include "missions/PauseGui.h"
#include "missions/StartMission.h"
#include "missions/TrackMain.h"
#include "missions/TrackNode.h"
#include "missions/TrackPath.h"
#include "missions/TrackTuto.h"
#include "missions/Write.h"
#include "platform/ledsign/LedSign.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/game/GameTest.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriftManager.h"
#include "vehicle/MyPlayerManager.h"

using namespace sp;

namespace {

struct GameplayScene_ : test::GameTest {
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 2;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        InputModule::Install(*rt);
        GameScenes::Register();
    }
    std::string scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
    // Dialog objects are hidden until shown: found among every object.
    GameObject* any(const std::string& name) const {
        for (GameObject* go : rt->objects())
            if (go && !go->isDestroying() && go->name == name) return go;
        return nullptr;
    }
    void openWorld() {
        rt->LoadSceneNow(GameplayScene::SceneName);
        seconds(1.0f);
    }
    MyPlayerManager* player() const { return Config::MyPlayer.get(); }
};

TEST_F(GameplayScene_, CarriesEveryObjectTheMissionCodeLooksUp) {
    openWorld();
    for (const char* name : {"Missions", "GuiManager", "Main Camera", "GuiControl", "AllControl", "MissionsBox",
                             "LoadingMissionBox", "WinBox", "LostBox", "PauseBox", "Fps", "MainStars", "ClicButton",
                             "StartUp", "Traffic", "MissionSpots", "PlayerStarts"})
        EXPECT_NE(any(name), nullptr) << name;
    EXPECT_NE(any("Missions")->GetComponent<ManageMission>(), nullptr);
    // The static must refer to the very component on the "Missions" object, not to a second
    // manager.
    EXPECT_EQ(Config::myMissionManager.get(), any("Missions")->GetComponent<ManageMission>());
    EXPECT_NE(any("Main Camera")->GetComponent<CameraMove>(), nullptr);
    EXPECT_NE(any("Main Camera")->GetComponent<Write>(), nullptr);
    EXPECT_NE(any("GuiControl")->GetComponent<ManageGUI>(), nullptr);
    ASSERT_TRUE(Config::AllControl);
    // Hiding the controls hides the control layer, whichever object the flow holds.
    EXPECT_TRUE(Config::AllControl.get() == any("AllControl") || Config::AllControl.get() == any("GuiControl"));
    EXPECT_NE(any("ClicButton")->GetComponent<AudioSource>(), nullptr);
    TrafficSystem* traffic = any("Traffic")->GetComponent<TrafficSystem>();
    ASSERT_NE(traffic, nullptr);
    EXPECT_GT(traffic->roads().size(), 5u);

    // The player's car, spawned by start-up, with the drift panel found under "GuiManager".
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->gameObject()->name, "Player");
    CarPhysics* cp = player()->carPhysics.get();
    ASSERT_NE(cp, nullptr);
    ASSERT_TRUE(cp->driftManager);
    EXPECT_TRUE(cp->driftManager->transform()->parent() != nullptr);
}

TEST_F(GameplayScene_, OneSpotPerCatalogueMissionAndOneAnchorPerTrack) {
    openWorld();
    // The 24 drift tracks, then the second catalogue (ids from 101) with anchors of their own.
    const size_t n = Config::AllMissions.size();
    ASSERT_GT(n, 24u);
    std::set<int> ids;
    for (Misssion* m : rt->FindObjectsOfType<Misssion>(true)) {
        ids.insert(m->initMissionId);
        std::shared_ptr<OneMission> rec = MissionCatalogue::Find(m->initMissionId);
        ASSERT_TRUE(rec) << m->initMissionId;
        EXPECT_EQ(m->spotId, rec->spotId) << m->initMissionId;
        EXPECT_FALSE(m->nbDPGoal.empty());
        if (rec->hasStartAnchor) {
            // Its pad stands beside its own start, not at a track.
            Vector3 d = m->transform()->position() - rec->startPosition;
            d.y = 0;
            EXPECT_LT(d.magnitude(), 15.0f) << m->initMissionId;
        }
    }
    EXPECT_EQ(ids.size(), n);
    ManageMission* mm = Config::myMissionManager.get();
    ASSERT_NE(mm, nullptr);
    std::set<int> spots;
    for (const Ref<StartMission>& a : mm->allMission) {
        ASSERT_TRUE(a);
        spots.insert(a->ID);
        EXPECT_TRUE(a->SpawnStart) << a->ID;
        EXPECT_TRUE(a->ReSpawn) << a->ID;
    }
    std::set<int> want{1, 2, 3, 4, 5, 6, 7, 8};
    for (const auto& m : Config::AllMissions)
        if (m->hasStartAnchor) want.insert(m->spotId);
    EXPECT_EQ(spots, want);
    EXPECT_EQ(mm->startMission.size(), n);
    // Every pursuit's world object holds its controller on "Mission".
    for (const auto& m : Config::AllMissions) {
        if (!m->hasStartAnchor) continue;
        SCOPED_TRACE(m->Id);
        if (m->vehicle == "helicopter") {
            // Helicopter missions name their world object by layout; it seats the player.
            auto heli = Resources::Load<Prefab>(MissionTypes::PrefabPath(*m));
            ASSERT_TRUE(heli && *heli);
            GameObject* go = Instantiate(*heli);
            ASSERT_NE(go, nullptr);
            EXPECT_NE(go->GetComponent<HeliMissionVehicle>(), nullptr);
            Destroy(go);
            continue;
        }
        auto prefab = Resources::Load<Prefab>("mission/" + ManageMission::MissionObjectName(m->spotId));
        ASSERT_TRUE(prefab && *prefab);
        GameObject* go = Instantiate(*prefab);
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->transform()->Find("Mission"), nullptr);
        Destroy(go);
    }
}

TEST_F(GameplayScene_, EveryTrackPrefabCarriesItsDriftTrack) {
    openWorld();
    for (int spot = 1; spot <= 8; ++spot) {
        SCOPED_TRACE(spot);
        auto prefab = Resources::Load<Prefab>("mission/" + ManageMission::MissionObjectName(spot));
        // Both the returned handle and the prefab it refers to are tested, since Instantiate
        // dereferences the handle.
        ASSERT_TRUE(prefab && *prefab);
        GameObject* go = Instantiate(*prefab);
        ASSERT_NE(go, nullptr);
        TrackMain* tm = go->GetComponent<TrackMain>();
        ASSERT_NE(tm, nullptr);
        ASSERT_TRUE(tm->trackPath);
        EXPECT_NE(tm->trackPath->gameObject()->GetComponent<TrackPath>(), nullptr);
        EXPECT_TRUE(tm->LedSign);
        EXPECT_TRUE(tm->CrashedSmokes);
        EXPECT_FALSE(tm->CrashedSmokes->activeSelf());
        EXPECT_TRUE(tm->ForceRespawn);
        ASSERT_TRUE(tm->firstNode);
        EXPECT_EQ(tm->firstNode->gameObject()->name, "1");
        // The nodes are linked one to the next, down the course.
        Transform* path = tm->trackPath.get();
        // The child count sets the range of names to look for. Finding "1" to "n" among n children
        // proves that the numbering has no gap and that the path holds nothing but nodes.
        const int n = path->childCount();
        ASSERT_GE(n, 8);
        for (int i = 1; i <= n; ++i) {
            Transform* node = path->Find(std::to_string(i));
            ASSERT_NE(node, nullptr) << i;
            TrackNode* tn = node->gameObject()->GetComponent<TrackNode>();
            ASSERT_NE(tn, nullptr) << i;
            // The chain is open, not a ring: with n = 8, node 8 has no next, node 1 has no
            // previous, and node 2 links to 3 and 1.
            EXPECT_EQ(tn->nextNode.get(), i < n ? path->Find(std::to_string(i + 1)) : nullptr) << i;
            EXPECT_EQ(tn->previousNode.get(), i > 1 ? path->Find(std::to_string(i - 1)) : nullptr) << i;
        }
        EXPECT_NE(go->GetComponentInChildren<TrackTuto>(true), nullptr);
        EXPECT_NE(go->GetComponent<AudioSource>(), nullptr);  // the finish
        Destroy(go);
        // One frame lets the destruction finish before the next spot's track is created.
        frames(1);
    }
}

TEST_F(GameplayScene_, TheDriveButtonAfterTheSpawnEntersFreeDrive) {
    openWorld();
    // Spawned: step 0, the controls hidden, the button offered.
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_FALSE(Config::AllControl->activeInHierarchy());
    Button* drive = GameplayScene::DriveButton();
    ASSERT_NE(drive, nullptr);
    // Taken before the press, to compare with the position afterwards.
    Vector3 at = player()->transform()->position();
    drive->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    // The step alone does not tell free drive from a mission waiting at its start, as both use
    // stepInGameButNotReady; the mission step does.
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(Config::AllControl->activeInHierarchy());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_EQ(GameplayScene::DriveButton(), nullptr);
    // The car stays where it was spawned.
    EXPECT_LT(Vector3::Distance(player()->transform()->position(), at), 1.0f);
    // And the next throttle drives.
    Input::InjectAxis("Vertical", 1);
    frames(2);
    // An injected axis holds its value until it is cleared. The check after one more frame shows
    // that the car stays in the driving step once the throttle is released.
    Input::ClearInjectedAxis("Vertical");
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

TEST_F(GameplayScene_, TheFirstThrottlePressesTheDriveButtonToo) {
    openWorld();
    ASSERT_NE(GameplayScene::DriveButton(), nullptr);
    Input::InjectAxis("Vertical", 1);
    frames(1);
    // Free drive at once; the held throttle then drives on (step 5, then 1).
    EXPECT_TRUE(Config::Step == Config::stepInGameButNotReady || Config::Step == Config::stepInGame);
    EXPECT_TRUE(Config::AllControl->activeInHierarchy());
    EXPECT_EQ(GameplayScene::DriveButton(), nullptr);
    frames(2);
    Input::ClearInjectedAxis("Vertical");
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

TEST_F(GameplayScene_, AMissionStartedAtItsSpotRunsItsTrack) {
    PlayerPrefs::SetInt(ManageMission::FirstLaunchKey, 1);
    openWorld();
    GameplayScene::DriveButton()->Press();
    frames(2);
    // Mission 5 (Parking Track, spot 4): the car is put on the spot's trigger.
    Misssion* spot = nullptr;
    for (Misssion* m : rt->FindObjectsOfType<Misssion>(true))
        if (m->initMissionId == 5) spot = m;
    ASSERT_NE(spot, nullptr);
    Rigidbody* body = player()->GetComponent<Rigidbody>();
    Vector3 p = spot->transform()->position() + Vector3(0, 0.4f, 0);
    body->SetPosition(p);
    body->SetVelocity(Vector3::zero());
    player()->transform()->SetPosition(p);
    frames(5);
    ASSERT_TRUE(spot->holding());
    ASSERT_TRUE(spot->missionStartBtn);
    spot->missionStartBtn->Press();
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    ASSERT_TRUE(Config::currentMISSION);
    EXPECT_EQ(Config::currentMISSION->Id, 5);
    TrafficSystem* traffic = rt->FindObjectOfType<TrafficSystem>(true);
    EXPECT_FLOAT_EQ(traffic->density, 0.0f);
    seconds(1.2f);
    LoadingMissionGui* briefing = any("LoadingMissionBox")->GetComponent<LoadingMissionGui>();
    ASSERT_NE(briefing, nullptr);
    ASSERT_TRUE(briefing->BtGo);
    // The go button comes when the briefing has loaded.
    for (int i = 0;
         i < 45 * 10 && !(briefing->BtGo->gameObject()->activeInHierarchy() && briefing->BtGo->IsInteractable()); ++i)
        frames(1);
    briefing->BtGo->Press();
    frames(2);
    GameObject* track = any("M4-prefab");
    ASSERT_NE(track, nullptr);
    TrackMain* tm = track->GetComponent<TrackMain>();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_FLOAT_EQ(tm->TotalDrift, 2400);
    EXPECT_FLOAT_EQ(tm->TimeLeft, 105);
    EXPECT_EQ(tm->LedSign->text(), "Parking Track");
    // The car waits on the track's start, before node 1; the panel is in race mode.
    Vector3 start = tm->transform()->Find("trackPath/1")->position();
    EXPECT_LT(Vector3::Distance(player()->transform()->position(), start), 60.0f);
    DriftManager* dm = player()->carPhysics->driftManager.get();
    ASSERT_NE(dm, nullptr);
    EXPECT_TRUE(dm->Race->activeSelf());
    EXPECT_FALSE(dm->FreeFlight->activeSelf());
    EXPECT_NE(track->GetComponentInChildren<TrackTuto>(), nullptr);  // the first track mission
    // The clock starts with the first throttle.
    seconds(2);
    EXPECT_FLOAT_EQ(tm->TimeLeft, 105);
    Input::InjectAxis("Vertical", 1);
    seconds(2);
    Input::ClearInjectedAxis("Vertical");
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_LT(tm->TimeLeft, 104);
}

TEST_F(GameplayScene_, TheSplashLeadsThroughTheMenuIntoTheOpenWorld) {
    rt->LoadSceneNow(GameScenes::StartScene());
    EXPECT_EQ(scene(), MenuScenes::kSplash);
    // Gives up after 900 frames (20 s), so a stuck splash fails the next assertion instead of
    // hanging the run.
    for (int i = 0; i < 45 * 20 && scene() != MenuScenes::kMenu; ++i) frames(1);
    ASSERT_EQ(scene(), MenuScenes::kMenu);
    seconds(1);
    GameObject* play = GameObject::Find("MenuCanvas/uiMenu/BtPlay");
    ASSERT_NE(play, nullptr);
    play->GetComponent<Button>()->Press();
    for (int i = 0; i < 45 * 20 && scene() != GameplayScene::SceneName; ++i) {
        frames(1);
        // Looked up again in each frame, because the button may appear late and goes away with its
        // scene. It is pressed as soon as it is interactable, since loading may wait for it.
        if (GameObject* go = GameObject::Find("MenuCanvas/uiLoading/BtGo"))
            if (Button* b = go->GetComponent<Button>(); b && b->IsInteractable()) b->Press();
    }
    ASSERT_EQ(scene(), GameplayScene::SceneName);
    seconds(1.5f);
    ASSERT_NE(player(), nullptr);
    // Coming through the menu must end where openWorld() does: car spawned and DRIVE on offer.
    EXPECT_NE(GameplayScene::DriveButton(), nullptr);
}

}  // namespace

// Every way out of a dialog opened over the DRIVE box leaves the player able to drive:
// the box comes back (and the first throttle still presses it).
TEST_F(GameplayScene_, EscapeAtTheDriveBoxThenResumeStillDrives) {
    struct Way {
        const char* name;
        bool byButton;
        bool byThrottle;
    };
    for (const Way& way : {Way{"Escape twice, then DRIVE", false, false}, Way{"Resume button, then DRIVE", true, false},
                           Way{"Escape twice, then the throttle", false, true}}) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        openWorld();
        ASSERT_NE(GameplayScene::DriveButton(), nullptr);
        auto escape = [&] {
            Input::InjectKey(KeyCode::Escape, true);
            frames(1);
            Input::InjectKey(KeyCode::Escape, false);
            frames(1);
        };
        escape();
        ASSERT_EQ(Config::Step, Config::stepPause);
        EXPECT_EQ(GameplayScene::DriveButton(), nullptr);  // the box steps aside under the dialog
        if (way.byButton) {
            PauseGui* pause = any("PauseBox")->GetComponent<PauseGui>();
            ASSERT_NE(pause, nullptr);
            ASSERT_TRUE(pause->btResume);
            pause->btResume->Press();
            frames(1);
        } else {
            escape();
        }
        EXPECT_EQ(Config::Step, Config::stepRotation);
        frames(2);
        Button* drive = GameplayScene::DriveButton();
        ASSERT_NE(drive, nullptr);
        if (way.byThrottle) {
            Input::InjectAxis("Vertical", 1);
            frames(3);
            Input::ClearInjectedAxis("Vertical");
        } else {
            drive->Press();
            frames(1);
            Input::InjectAxis("Vertical", 1);
            frames(2);
            Input::ClearInjectedAxis("Vertical");
        }
        frames(1);
        EXPECT_EQ(Config::Step, Config::stepInGame);
        EXPECT_TRUE(Config::AllControl->activeInHierarchy());
    }
}

// A row of the list's Police group starts its mission in the open world: the briefing,
// then the world object with the type's controller on "Mission" and the car at its anchor.
TEST_F(GameplayScene_, APoliceRowOfTheListStartsItsMission) {
    for (int id = 1; id <= 3; ++id) PlayerPrefs::SetInt("mission_" + std::to_string(id), 3);  // 9 stars: all open
    openWorld();
    ManageMission* mm = Config::myMissionManager.get();
    ASSERT_NE(mm, nullptr);
    MissionsGui* list = any("MissionsBox")->GetComponent<MissionsGui>();
    ASSERT_NE(list, nullptr);
    std::set<int> types;
    for (const auto& m : Config::AllMissions) {
        if (m->group != "Police" || !types.insert(m->Type).second) continue;  // one of each type
        SCOPED_TRACE(m->Id);
        mm->onClickLoadingRefuelEnd();  // free drive
        mm->onClickMissionsShow();
        ASSERT_EQ(Config::Step, Config::stepShowMissions);
        ItemMission* row = nullptr;
        for (const auto& r : list->allItemMission)
            if (r && r->initMissionId == m->Id) row = r.get();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isUnlocked());
        ASSERT_TRUE(row->bt);
        row->bt->Press();
        EXPECT_EQ(Config::currentMISSION, m);
        seconds(1.1f);
        mm->onClickLaunchMission();
        frames(3);
        GameObject* obj = any(ManageMission::MissionObjectName(m->spotId));
        ASSERT_NE(obj, nullptr);
        EXPECT_NE(MissionTypes::ControllerOn(*m, *obj), nullptr);
        Vector3 d = player()->transform()->position() - m->startPosition;
        d.y = 0;
        EXPECT_LT(d.magnitude(), 3.0f) << "at its own start anchor";
        mm->onClickAbortMission();
        frames(2);
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    }
    EXPECT_EQ(types.size(), 5u);
}
