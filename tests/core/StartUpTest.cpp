// Headless start-up of a small driving scene: one-time initialisation, preferences
// (clamped where they index something), the coin balance, the handling preset and the
// spawn of the player car at one of the start positions, announced once per spawn.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "CoreFixture.h"
#include "content/PlayerSpawn.h"
#include "core/Config.h"
#include "core/CosSinFast.h"
#include "core/EventManager.h"
#include "core/HandlingPresetSwitch.h"
#include "core/MissionCatalogue.h"
#include "core/OneMission.h"
#include "core/StartUp.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/io/Prefs.h"
#include "race/DataHandler.h"
#include "race/GameDataFile.h"
#include "race/RuntimeData.h"
#include "vehicle/MyPlayerManager.h"

using namespace sp;

namespace {

// Stands in for the drivable car: a root with MyPlayerManager and a body child.
struct CarMarker : Component {
    // Stays -1 until testCar's builder fills it in, so a marker that was never set cannot pass for
    // car 0.
    int carIndex = -1;
};

// Returns a recipe, not a car: the builder runs when the prefab is instantiated, long after this
// call. The index is therefore captured by value, and the marker later tells which roster entry
// was spawned.
Prefab testCar(int index) {
    return Prefab{"TestCar" + std::to_string(index), [index] {
                      // The root starts out as "TestCar"; the tests later find the same object as
                      // "Player", so the name has to change during the spawn.
                      GameObject* root = GameObject::Create("TestCar");
                      root->tag = "Player";
                      root->AddComponent<MyPlayerManager>();
                      root->AddComponent<CarMarker>()->carIndex = index;
                      GameObject::Create("Body", root->transform());
                      return root;
                  }};
}

// The scene builder reads these on every load, so a test changes them before load() and can change
// them again between two loads.
struct SceneSetup {
    bool fromInGame = true;
    bool initCAR = true;
    // 0 leaves the current mode alone, 1 forces road and 2 forces drift.
    int force = 0;
    int spots = 3;
};

// The spots lie far apart compared with the tolerance in spotOf, so a car can match one of them at
// most.
const Vector3 kSpots[] = {Vector3(10, 0, 5), Vector3(-40, 2, 80), Vector3(300, 1, -120)};

struct StartUpScene : sp::test::CoreFixture {
    SceneSetup setup;
    std::vector<GameObject*> spawned;
    int presetCalls = 0;
    int lastPreset = 0;

    void SetUp() override {
        // Has to come first: it starts the runtime that the registrations below go through.
        CoreFixture::SetUp();
        RuntimeData::Register(RuntimeData::CreateDefault(testCar));
        HandlingPresetSwitch::apply = [this](int p) {
            ++presetCalls;
            lastPreset = p;
        };
        // The list grows over all loads of a test. A car dies with its scene, so after another
        // load the older pointers may be counted but not followed.
        EventManager::OnPlayerSpawned.Subscribe([this](GameObject* p) { spawned.push_back(p); });
        rt->RegisterScene("Gameplay", 2, [this] {
            GameObject::Create("AllControl");
            GameObject::Create("CanvasMenu");
            GameObject::Create("Events")->AddComponent<EventManager>();
            GameObject::Create("DataHandler")->AddComponent<DataHandler>();
            GameObject* start = GameObject::Create("StartUp");
            // The fields of StartUp are filled in after AddComponent. That is early enough because
            // it does its work in the first tick, which load() runs once the whole scene is built.
            auto* su = start->AddComponent<StartUp>();
            start->AddComponent<PlayerSpawn>();
            for (int i = 0; i < setup.spots; ++i) {
                GameObject* s = GameObject::Create("Start" + std::to_string(i));
                s->transform()->SetPosition(kSpots[i]);
                // Each spot has its own heading, 30, 60 and 90 degrees, so a car placed at one
                // spot but turned like another is noticed.
                s->transform()->SetRotation(Quaternion::Euler(0, 30.0f * float(i + 1), 0));
                su->startPositions.push_back(s->transform());
            }
            su->FromInGame = setup.fromInGame;
            su->initCAR = setup.initCAR;
            su->forceModeNormalDrift = setup.force;
        });
    }

    void load() {
        rt->LoadSceneNow("Gameplay");
        rt->Tick(1.0f / 45.0f);  // StartUp runs before the first frame's updates
    }
    int spotOf(GameObject* car) {
        for (int i = 0; i < 3; ++i)
            if (Vector3::Distance(car->transform()->position(), kSpots[i]) < 1e-4f) return i;
        return -1;
    }
};

TEST_F(StartUpScene, FirstStartFillsConfigAndSpawnsThePlayerOnce) {
    PlayerPrefs::SetInt("coins", 1234);
    PlayerPrefs::SetInt("muteall", 1);
    PlayerPrefs::SetInt("tire", 2);
    PlayerPrefs::SetFloat("smokecolor-g", 0.25f);
    PlayerPrefs::SetFloat("distancekm", 12.5f);
    PlayerPrefs::SetInt("pubprovider", 3);
    PlayerPrefs::SetInt("checklowfps", 2);
    // Both values differ from what a spawn leaves behind, so the checks at the end can tell a real
    // reset from a value that was never touched.
    Config::Step = Config::stepInGame;
    Config::winNbStar = 3;

    load();

    EXPECT_TRUE(Config::isInitailzed);
    EXPECT_EQ(Application::targetFrameRate(), 45);
    EXPECT_TRUE(rt->app().neverSleep);
    // The 24 built-in missions, then the shipped second catalogue.
    ASSERT_GT(Config::AllMissions.size(), 24u);
    EXPECT_EQ(Config::AllMissions[23]->Id, 24);
    EXPECT_EQ(Config::AllMissions[24]->Id, MissionCatalogue::FirstId);
    EXPECT_EQ(CosSinFast::mSin.size(), 1024u);
    EXPECT_TRUE(Config::AllControl);
    // Default runtime screen: 1280 x 720 at the desktop's 149 dpi.
    EXPECT_TRUE(Config::Tablette);
    // 1280 pixels over the design width of 800 gives 1.6. The tablet class above comes from 1280 /
    // 149, about 8.6 inches.
    EXPECT_FLOAT_EQ(Config::WidthRatio, 1.6f);

    EXPECT_EQ(Config::CAR, 1);
    EXPECT_EQ(Config::TIRE, 2);
    // Only the green part was stored; the missing parts must fall back to 1 one by one, not as a
    // whole colour.
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.r, 1);
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.g, 0.25f);
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.a, 1);
    EXPECT_FLOAT_EQ(Config::DistanceKM, 12.5f);
    // No preference was stored for this field, and a fresh Config holds false, so the true comes
    // from the start-up's own fallback.
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(Config::PadMode, 1);
    EXPECT_EQ(Config::Quality, 0);
    EXPECT_TRUE(Config::muteAll);
    EXPECT_TRUE(AudioListener::pause()) << "muted: the car does not unpause the audio";
    EXPECT_EQ(Config::PubProvider, 3);
    EXPECT_FALSE(Config::checkLowFps);
    ASSERT_NE(DataHandler::Instance(), nullptr);
    EXPECT_EQ(DataHandler::Instance()->data.balance, 1234);

    // Road preset unless drift was asked for.
    EXPECT_EQ(presetCalls, 1);
    EXPECT_EQ(lastPreset, HandlingPresetSwitch::Road);
    EXPECT_FALSE(Config::MODE_DRIFT);

    ASSERT_EQ(spawned.size(), 1u);
    GameObject* car = spawned[0];
    EXPECT_EQ(GameObject::Find("Player"), car);
    EXPECT_EQ(car->GetComponent<CarMarker>()->carIndex, 0);  // selectedCarIndex stays 0
    int spot = spotOf(car);
    // Fatal on purpose: the heading check below uses the index, and -1 would make it compare with
    // 0 degrees, which belongs to no spot. Spot 1, for example, expects 60.
    ASSERT_GE(spot, 0) << "the car must stand on a start position";
    EXPECT_TRUE(Quaternion::Angle(car->transform()->rotation(), Quaternion::Euler(0, 30.0f * float(spot + 1), 0)) <
                0.01f);
    ASSERT_TRUE(Config::MyPlayer);
    EXPECT_EQ(Config::MyPlayer->gameObject(), car);
    EXPECT_EQ(rt->FindObject("StartUp")->GetComponent<StartUp>()->player.get(), car);
    // The car's creation reset the per-spawn state.
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_EQ(Config::winNbStar, 0);
    EXPECT_TRUE(Config::comeFromOpengl);
    EXPECT_EQ(GameObject::Find("CanvasMenu"), nullptr) << "the car hides the menu canvas";

    rt->RunFrames(5);
    EXPECT_EQ(spawned.size(), 1u) << "raised once per spawn, not per frame";
}

TEST_F(StartUpScene, SecondLoadSpawnsAgainWithoutRereadingPreferences) {
    PlayerPrefs::SetInt("coins", 700);
    PlayerPrefs::SetInt("car", 4);
    load();
    ASSERT_EQ(spawned.size(), 1u);
    // A Ref turns false once its object is destroyed, which the raw pointer in the list cannot
    // show.
    Ref<GameObject> first = spawned[0];
    float ratio = Config::WidthRatio;
    const size_t missionsBefore = Config::AllMissions.size();

    // The game changes state in memory; the store says something else.
    Config::CAR = 6;
    // Memory and store now disagree on purpose: the balance is 700 + 50 = 750 against a stored 1,
    // and the car is 6 against a stored 9. A second reading of the preferences would show in
    // either.
    DataHandler::Instance()->IncreamentBalance(50);
    PlayerPrefs::SetInt("car", 9);
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetInt("checklowfps", 5);
    Config::Step = Config::stepInGame;
    AudioListener::SetPause(true);  // a dialog paused the audio

    load();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_FALSE(first) << "the first car went with its scene";
    EXPECT_EQ(GameObject::Find("Player"), spawned[1]);
    EXPECT_EQ(Config::MyPlayer->gameObject(), spawned[1]);
    EXPECT_EQ(Config::CAR, 6);
    EXPECT_EQ(DataHandler::Instance()->data.balance, 750);
    EXPECT_FLOAT_EQ(Config::WidthRatio, ratio);
    EXPECT_EQ(Config::AllMissions.size(), missionsBefore) << "the catalogue is built once";
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_FALSE(AudioListener::pause()) << "the new car lets the audio play again";
    EXPECT_FALSE(Config::checkLowFps) << "this one is read by every start-up";
    // Every load builds another DataHandler, yet one must remain, and the balance of 750 shows
    // that it is the one carrying the earlier state.
    EXPECT_EQ(FindObjectsOfType<DataHandler>().size(), 1u);
}

TEST_F(StartUpScene, StartPositionIsPickedAmongAllOfThem) {
    std::set<int> used;
    // With an even pick among three spots, the chance that 30 loads miss one of them is about 3 *
    // (2/3)^30, or 1 in 64,000.
    for (int i = 0; i < 30; ++i) {
        load();
        ASSERT_EQ(spawned.size(), size_t(i + 1));
        int s = spotOf(spawned.back());
        ASSERT_GE(s, 0);
        used.insert(s);
    }
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(StartUpScene, OutOfRangePreferencesAreClamped) {
    const std::tuple<int, int, int, int, int> cases[] = {
        // car, quality, pad -> CAR, Quality
        {42, 7, -3, 10, 1},
        {0, -5, 9, 1, -1},
        {-8, 1, 2, 1, 1},
    };
    for (auto [car, quality, pad, wantCar, wantQuality] : cases) {
        SCOPED_TRACE(car);
        // Clears the initialised flag, so the next load reads the preferences again. Without it
        // the second case would still see CAR at 10 from the first.
        Config::ResetToDefaults();
        PlayerPrefs::SetInt("car", car);
        PlayerPrefs::SetInt("quality", quality);
        PlayerPrefs::SetInt("pad", pad);
        PlayerPrefs::SetInt("tire", -4);
        // Made anew for each case, so a warning from the case before cannot satisfy the check. The
        // tire value of -4 is out of range in all three, even where quality and pad are valid.
        LogCapture cap;
        load();
        EXPECT_EQ(Config::CAR, wantCar);
        EXPECT_EQ(Config::Quality, wantQuality);
        EXPECT_GE(Config::PadMode, 0);
        EXPECT_LE(Config::PadMode, 2);
        EXPECT_EQ(Config::TIRE, 0);
        EXPECT_TRUE(cap.contains("out of range")) << cap.all();
    }
}

TEST_F(StartUpScene, DriftModeIsForcedAndThenKeptForTheProcess) {
    setup.force = 2;
    load();
    EXPECT_TRUE(Config::MODE_DRIFT);
    EXPECT_EQ(lastPreset, HandlingPresetSwitch::Drift);
    setup.force = 0;  // the next scenes say nothing: drift stays
    load();
    EXPECT_TRUE(Config::MODE_DRIFT);
    EXPECT_EQ(lastPreset, HandlingPresetSwitch::Drift);
    setup.force = 1;
    load();
    EXPECT_FALSE(Config::MODE_DRIFT);
    EXPECT_EQ(lastPreset, HandlingPresetSwitch::Road);
    // The preset is applied on each of the three loads, including the second, where the mode did
    // not change.
    EXPECT_EQ(presetCalls, 3);
}

TEST_F(StartUpScene, MenuSceneNeitherSpawnsNorTouchesThePreset) {
    // initCAR stays true here, so this flag alone must hold back both the car and the preset,
    // while the one-time initialisation still runs.
    setup.fromInGame = false;
    load();
    EXPECT_TRUE(Config::isInitailzed);
    EXPECT_EQ(presetCalls, 0);
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
}

TEST_F(StartUpScene, NoStartPositionMeansNoSpawnAndNoEvent) {
    setup.spots = 0;
    LogCapture cap;
    load();
    EXPECT_TRUE(spawned.empty());
    EXPECT_FALSE(Config::MyPlayer);
    EXPECT_TRUE(cap.contains("no start position")) << cap.all();
}

TEST_F(StartUpScene, MissingRuntimeDataIsLoggedNotFatal) {
    // Drops the runtime data registered in SetUp, and must happen before load(), since the spawn
    // looks it up there.
    rt->resources().Clear();
    LogCapture cap;
    load();
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(cap.contains("There is no runtime data in the project resources folder")) << cap.all();
}

TEST_F(StartUpScene, SelectedCarOutsideTheRosterFallsBackToTheFirst) {
    rt->RegisterScene("Select", 0, [] { GameObject::Create("DH")->AddComponent<DataHandler>()->selectedCarIndex = 3; });
    rt->LoadSceneNow("Select");
    rt->Tick(0.02f);
    // The choice is made on the handler that lives on into the next scene. Gameplay builds a
    // DataHandler of its own, and the index must survive that too.
    DataHandler::Instance()->selectedCarIndex = 3;
    load();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->GetComponent<CarMarker>()->carIndex, 3);

    // Far past the end of the roster: the spawn must fall back to car 0 and log it instead of
    // indexing with 57.
    DataHandler::Instance()->selectedCarIndex = 57;
    LogCapture cap;
    load();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1]->GetComponent<CarMarker>()->carIndex, 0);
    EXPECT_TRUE(cap.contains("does not exist")) << cap.all();
}

TEST_F(StartUpScene, MissingCoinsPreferenceKeepsTheSavedBalance) {
    // A save from an earlier session holds 8000 coins; the preference store was lost.
    {
        GameData g;
        g.balance = 8000;
        // Written before load(), because the start-up is what reads it. No "coins" value is
        // stored, so the balance must come from this file and not drop to 0.
        ASSERT_TRUE(GameDataFile::Save(dir + "/RaceGameData", g));
    }
    load();
    EXPECT_EQ(DataHandler::Instance()->data.balance, 8000);
}

TEST_F(StartUpScene, ClickSoundObjectIsCreatedFromItsResource) {
    int built = 0;
    // The builder names its object "clic(Clone)", but the test finds it as "ClicButton", so the
    // start-up has to rename what it creates. The counter is captured by reference and shows that
    // one load builds the object once.
    rt->resources().RegisterValue<Prefab>("ClicButton",
                                          std::make_shared<Prefab>(Prefab{"ClicButton", [&built] {
                                                                              ++built;
                                                                              return GameObject::Create("clic(Clone)");
                                                                          }}));
    load();
    EXPECT_EQ(built, 1);
    EXPECT_NE(GameObject::Find("ClicButton"), nullptr);
}

}  // namespace
