// The dashboard: fuel burnt only while driving freely, the odometer while driving at all,
// an empty tank refilled and stored full, stored values read back with bad ones replaced,
// the speed texts (a reversing car keeps the last forward value), the mission counter,
// the mission button's 20 s blink and the layout for the screen scale; and the second,
// immediate-mode speed read-out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/InitMissions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "support/game/GameTest.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/IControlSizes.h"
#include "vehicle/IDashboardFlow.h"
#include "vehicle/ToolBoard.h"
#include "vehicle/ToolSpeed.h"

using namespace sp;

namespace {

// Twenty of these frames make one second, so frames(20) at 20 m/s covers 20 m, and one half-second
// blink phase lasts 10 frames.
constexpr float kFrame = 0.05f;

// The mission flow as the dashboard sees it, counting what it is asked.
struct FakeFlow : Component, IDashboardFlow {
    // The first two count the calls received. The last works the other way: the test sets it, and
    // missionsFinished hands it to the dashboard as the number to show.
    int refuels = 0, listShown = 0, finished = 0;
    void LoadingRefuel() override { ++refuels; }
    void onClickMissionsShow() override { ++listShown; }
    int missionsFinished() const override { return finished; }
};

struct FakeControls : Component, IControlSizes {
    // 32 is the margin the read-out also uses when there is no control layer, so a test must set
    // another value to show that this one was asked.
    float pad = 32;
    float pad32() const override { return pad; }
};

struct DashboardTest : test::GameTest {
    GameObject* car = nullptr;
    CarPhysics* physics = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        UIModule::GetOrCreate(*rt);
        // The GUI test reads its styles through this pointer, so the skin has to exist before a
        // board draws.
        Config::guiskin = GUISkin::CreateDefault();
        // A car without a body: its speed is whatever the test sets.
        car = GameObject::Create("Player");
        physics = car->AddComponent<CarPhysics>();
    }

    struct Board {
        ToolBoard* board;
        Text* speed;
        Text* mission;
        Slider* fuel;
    };
    // Builds a board with its two texts and its slider as children. The fields are filled in
    // before EndBuild, so the references are in place when the build closes. Stored values are
    // read during this call: a test that wants its own fuel, distance or record must write the
    // preferences first.
    Board makeBoard() {
        GameObject* go = GameObject::Create("Dashboard");
        rt->BeginBuild();
        ToolBoard* b = go->AddComponent<ToolBoard>();
        // Braced initialisers run from left to right, so the children are created in the order
        // Speed, Missions, Fuel, matching the order of the members in Board.
        Board out{b, GameObject::Create("Speed", go->transform())->AddComponent<Text>(),
                  GameObject::Create("Missions", go->transform())->AddComponent<Text>(),
                  GameObject::Create("Fuel", go->transform())->AddComponent<Slider>()};
        b->speedText = out.speed;
        b->missionText = out.mission;
        b->fuelSlider = out.fuel;
        rt->EndBuild();
        return out;
    }
    // Announces the car to whoever listens, so call it after the read-out under test has been
    // built. Until then the speed stays blank even if physics->Speed is set.
    void spawn() { EventManager::OnPlayerSpawned.Raise(car); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->Tick(kFrame);
    }
};

// One board serves all the cases. Tank, odometer, both steps and speed are set again for each, so
// no case depends on what the one before it used up.
TEST_F(DashboardTest, FuelBurnsOnlyInFreeDriveWhileTheOdometerRunsWheneverDriving) {
    struct Case {
        int step, missionStep;
        float speed;
        bool burns, counts;
    } cases[] = {
        {Config::stepInGame, Config::mstepNone, 20, true, true},
        {Config::stepInGame, Config::mstepNone, -20, true, true},  // reversing burns too
        {Config::stepInGame, Config::mstepInGame, 20, false, true},
        {Config::stepInGame, Config::mstepLoading, 20, false, true},
        {Config::stepInGameButNotReady, Config::mstepNone, 20, false, false},
        {Config::stepPause, Config::mstepNone, 20, false, false},
    };
    Board b = makeBoard();
    spawn();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << "/" << c.missionStep << "/" << c.speed);
        b.board->FillFuelCL = 0.5f;
        Config::DistanceKM = 10;
        Config::Step = c.step;
        Config::MissionStep = c.missionStep;
        physics->Speed = c.speed;
        frames(20);  // 1 s at 20 m/s
        // Over 20 m the tank loses 20 x 0.00015 = 0.003, from 0.5 to 0.497, and the odometer gains
        // 20 x 0.003 = 0.06, from 10 to 10.06. Reversing gives the same figures, so the size of
        // the speed counts and not its sign.
        EXPECT_NEAR(b.board->FillFuelCL, c.burns ? 0.5f - 20 * 1.5e-4f : 0.5f, 1e-5f);
        EXPECT_NEAR(Config::DistanceKM, c.counts ? 10 + 20 * 0.003f : 10.0f, 1e-4f);
    }
}

TEST_F(DashboardTest, EmptyTankIsRefilledAndStoredFull) {
    // A stored value other than 1 makes the later check meaningful: only a write at the moment of
    // refilling can turn 0.3 into 1.
    PlayerPrefs::SetFloat("fuel", 0.3f);
    Board b = makeBoard();
    spawn();
    Config::Step = Config::stepInGame;
    physics->Speed = 30;
    b.board->FillFuelCL = 1e-4f;
    frames(1);  // 30 x 0.05 x 0.00015 takes it below zero
    EXPECT_FLOAT_EQ(b.board->FillFuelCL, 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fuel", -1), 1);
    // A full tank lasts 1 / 0.00015 m: about 6.7 km of driving.
    frames(20);
    // One second at 30 m/s burns 30 x 0.00015 = 0.0045 and leaves 0.9955, so burning goes on
    // normally after the refill.
    EXPECT_NEAR(b.board->FillFuelCL, 1 - 30 * 1.5e-4f, 1e-5f);
}

TEST_F(DashboardTest, EmptyTankOpensTheRefuelStopAndTheButtonTheMissionListOutsideMissions) {
    // Nothing passes the flow to the board; the board has to find it in the scene by itself.
    FakeFlow* flow = GameObject::Create("Missions")->AddComponent<FakeFlow>();
    flow->finished = 7;
    Board b = makeBoard();
    Button* bt = GameObject::Create("MissionButton", b.board->transform())->AddComponent<Button>();
    b.board->missionBtn = bt;
    spawn();
    Config::Step = Config::stepInGame;
    physics->Speed = 30;
    frames(1);
    // With a flow present the counter shows the flow's own number. Without one it is worked out
    // from the stored mission results, as the speed text test shows.
    EXPECT_EQ(b.mission->text, "Mission \n7/24");
    EXPECT_EQ(flow->refuels, 0);
    b.board->FillFuelCL = 1e-4f;
    frames(1);
    EXPECT_EQ(flow->refuels, 1);
    frames(20);
    EXPECT_EQ(flow->refuels, 1);  // a full tank again

    bt->Press();
    EXPECT_EQ(flow->listShown, 1);
    Config::MissionStep = Config::mstepInGame;
    bt->Press();
    EXPECT_EQ(flow->listShown, 1);  // not while a mission runs
}

TEST_F(DashboardTest, StoredValuesAreReadBackAndBadFuelIsAFullTank) {
    struct Case {
        bool set;
        float stored, read;
        // True asks for the stored value to be corrected to 1 as well. False only means that the
        // stored value is not checked.
        bool storesFull;
    } cases[] = {
        {true, 0.4f, 0.4f, false}, {false, 0, 1, false}, {true, 0, 1, true},
        {true, -2, 1, true},       {true, 7, 1, false},  {true, std::numeric_limits<float>::quiet_NaN(), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The case before may have left a value behind, and the unset case needs the key to be
        // really missing.
        PlayerPrefs::DeleteKey("fuel");
        if (c.set) PlayerPrefs::SetFloat("fuel", c.stored);
        Board b = makeBoard();
        EXPECT_FLOAT_EQ(b.board->FillFuelCL, c.read);
        if (c.storesFull) {
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fuel", -1), 1);
        }
        // Removed at once, so that two boards never exist side by side when the next case builds
        // its own.
        DestroyImmediate(b.board->gameObject());
    }
    PlayerPrefs::SetFloat("distancekm", 12.5f);
    PlayerPrefs::SetFloat("maxspeed", 33);
    // These two values go to the shared Config fields and not to the board, and they are there
    // without a car or a frame.
    makeBoard();
    EXPECT_FLOAT_EQ(Config::DistanceKM, 12.5f);
    EXPECT_FLOAT_EQ(Config::MaxSpeed, 33);
}

TEST_F(DashboardTest, SpeedTextKeepsTheLastForwardValueAndTheCounterCountsStarredMissions) {
    InitMissions::setAllMissions();
    ASSERT_FALSE(Config::AllMissions.empty());
    // The results 2 and 1 must add up to two missions, not three: a mission counts once however
    // high its stored result is.
    PlayerPrefs::SetInt("mission_" + std::to_string(Config::AllMissions[0]->Id), 2);
    PlayerPrefs::SetInt("mission_" + std::to_string(Config::AllMissions[3]->Id), 1);
    Board b = makeBoard();
    physics->Speed = 20;
    frames(2);
    EXPECT_EQ(b.speed->text, "");  // nothing before the car is known

    spawn();
    frames(1);
    // The display multiplies by 4, so 20 gives 80, and 12.4 gives 49.6, shown as 50.
    EXPECT_EQ(b.speed->text, "80 km/h");
    EXPECT_EQ(b.mission->text, "Mission \n2/24");
    EXPECT_NEAR(b.fuel->value(), b.board->FillFuelCL * (b.board->fillwaterMax - b.board->fillwaterMin), 1e-4f);
    physics->Speed = -5;
    frames(1);
    EXPECT_EQ(b.speed->text, "80 km/h");
    physics->Speed = 12.4f;
    frames(1);
    EXPECT_EQ(b.speed->text, "50 km/h");
    // 100.5 km/h and 101.5 km/h: halves go to the even neighbour, as everywhere in the game.
    physics->Speed = 25.125f;
    frames(1);
    EXPECT_EQ(b.speed->text, "100 km/h");
    physics->Speed = 25.375f;
    frames(1);
    EXPECT_EQ(b.speed->text, "102 km/h");

    // While a mission runs the counter and the gauge are left alone.
    Config::MissionStep = Config::mstepInGame;
    // A third starred mission would make the counter 3/24 if it were still refreshed.
    PlayerPrefs::SetInt("mission_" + std::to_string(Config::AllMissions[5]->Id), 3);
    b.board->FillFuelCL = 0.25f;
    frames(1);
    EXPECT_EQ(b.mission->text, "Mission \n2/24");
    // The slider still shows the nearly full tank of the free drive; a refresh would have dropped
    // it to a quarter of the range.
    EXPECT_GT(b.fuel->value(), 0.5f * (b.board->fillwaterMax - b.board->fillwaterMin));
}

TEST_F(DashboardTest, MissionButtonBlinksEveryHalfSecondForTwentySeconds) {
    Board b = makeBoard();
    spawn();
    // Holds the time in seconds of each change of mActive, taken at the end of the frame in which
    // it happened.
    std::vector<float> flips;
    bool last = b.board->mActive;
    for (int i = 1; i <= 500; ++i) {  // 25 s
        rt->Tick(kFrame);
        if (b.board->mActive != last) flips.push_back(float(i) * kFrame);
        last = b.board->mActive;
    }
    // Twenty seconds of half-second phases give about 40 changes; 38 leaves room for frame
    // rounding at both ends. The run lasts 25 s, so a blink that carried on would push the last
    // change past 20 s.
    ASSERT_GE(flips.size(), 38u);
    for (size_t i = 1; i < flips.size(); ++i) EXPECT_NEAR(flips[i] - flips[i - 1], 0.5f, kFrame + 1e-4f);
    EXPECT_NEAR(flips.back(), 20.0f, 2 * kFrame);
    EXPECT_FALSE(b.board->mActive);
    EXPECT_FALSE(b.board->warnMission);
}

TEST_F(DashboardTest, BlinkStopsForGoodOnceTheDashboardWasDisabledTwice) {
    Board b = makeBoard();
    spawn();
    // Only 0.75 s of the 20 s have passed, so when the blink stops below, it is because of the
    // disabling and not because its time ran out.
    frames(15);
    b.board->SetEnabled(false);
    EXPECT_EQ(b.board->countDisable, 0);
    b.board->SetEnabled(true);
    frames(1);
    // The first disabling leaves the count at 0 and the blink goes on. The second takes it to 1,
    // and the blink ends on the next frame after the board is enabled again.
    EXPECT_TRUE(b.board->warnMission);
    b.board->SetEnabled(false);
    b.board->SetEnabled(true);
    EXPECT_EQ(b.board->countDisable, 1);
    frames(1);
    EXPECT_FALSE(b.board->warnMission);
    EXPECT_FALSE(b.board->mActive);
    b.board->SetEnabled(false);
    EXPECT_EQ(b.board->countDisable, 1);  // raised only while 0 or less
}

TEST_F(DashboardTest, LayoutFollowsTheScreenScale) {
    Config::WidthRatio = 1.5f;
    Board b = makeBoard();
    // Both rectangles are set after the build but before spawn, because the layout checked below
    // is calculated from them when the car is announced, with no frame in between.
    b.board->rectImgSpeed = Rect(10, 300, 120, 40);
    b.board->rectTexture = Rect(0, 20, 100, 60);
    spawn();
    ToolBoard* t = b.board;
    EXPECT_TRUE(t->isInit);
    EXPECT_EQ(t->tailleTexte, 24);
    // The scaled panel width, 172.8 here. The label's offset, both fill limits and the mission box
    // are fractions of it; for example, the label starts at 172.8 x 0.296875 = 51.3.
    const float w = 1.5f * 256 * 0.45f;
    EXPECT_FLOAT_EQ(t->rectLabelSpeed.x, w * 0.296875f);
    EXPECT_FLOAT_EQ(t->rectLabelSpeed.y, 300);
    EXPECT_FLOAT_EQ(t->rectLabelSpeed.width, 144);
    EXPECT_FLOAT_EQ(t->rectLabelSpeed.height, 1.5f * 50 * 0.45f);
    EXPECT_FLOAT_EQ(t->fillwaterMax, w * 0.95703125f);
    EXPECT_FLOAT_EQ(t->fillwaterMin, w * 0.2265625f);
    EXPECT_FLOAT_EQ(t->rectMissions.y, 80 + 6);
    EXPECT_FLOAT_EQ(t->rectMissions.width, w);
    EXPECT_FLOAT_EQ(t->rectMissions.height, w * 0.5f);
    // Font sizes 16 x 1.5 rounded (halves to even elsewhere: 16 x 1.53125 = 24.5 -> 24).
    Config::WidthRatio = 1.53125f;
    t->Init();
    EXPECT_EQ(t->tailleTexte, 24);
}

TEST_F(DashboardTest, GuiPassSizesTheSkinSwapsTheButtonPictureAndDrawsTheSpeedPicture) {
    Board b = makeBoard();
    auto on = std::make_shared<Texture2D>(2, 2);
    auto off = std::make_shared<Texture2D>(2, 2);
    auto speedPic = std::make_shared<Texture2D>(4, 2);
    b.board->missionActive = on;
    b.board->missionNormal = off;
    b.board->SpeedTxt = speedPic;
    b.board->rectImgSpeed = Rect(12, 400, 90, 40);
    spawn();
    frames(1);
    GUISkin& skin = *Config::guiskin;
    EXPECT_EQ(skin.GetStyle("GameLabelSpeed").fontSize, 16);
    EXPECT_EQ(skin.GetStyle("GameLabelDist").fontSize, 13);  // 12.8
    EXPECT_EQ(skin.GetStyle("MissionsBT").fontSize, 18);     // 17.6
    bool sawOn = false, sawOff = false;
    // Two seconds cover about four blink phases, so both pictures must turn up. In each frame the
    // style has to match mActive as it stands after that same frame.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        const auto& bg = skin.GetStyle("MissionsBT").normal.background;
        EXPECT_EQ(bg.get(), b.board->mActive ? on.get() : off.get());
        sawOn |= bg == on;
        sawOff |= bg == off;
    }
    EXPECT_TRUE(sawOn && sawOff);
    const UICommand* pic = nullptr;
    // The owner is the name makeBoard gave the object. The loop does not stop at the first match,
    // so pic ends up as the last texture the board drew in that frame.
    for (const UICommand& c : UIModule::Of(*rt)->lastFrameCommands())
        if (c.owner == "Dashboard" && c.type == UICommandType::Texture) pic = &c;
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->texture, speedPic.get());
    EXPECT_EQ(pic->depth, 2);
    EXPECT_NEAR(pic->rect.x, 12, 0.5f);
    EXPECT_NEAR(pic->rect.y, 400, 0.5f);
}

TEST_F(DashboardTest, SecondReadoutShowsOneDecimalCentredAtTheBottom) {
    GameObject* go = GameObject::Create("SpeedLabel");
    ToolSpeed* ts = go->AddComponent<ToolSpeed>();
    // Shown as 20.04 x 4 = 80.16, which rounds to 80.2 with one decimal.
    physics->Speed = 20.04f;
    frames(1);
    EXPECT_EQ(ts->tailleTexte, 20);
    // (width / 2 - 5t, height - t - pad / 4, 10t, t) with the ordinary 32 px pad.
    EXPECT_FLOAT_EQ(ts->rectLabel.x, 300);
    EXPECT_FLOAT_EQ(ts->rectLabel.y, 480 - 20 - 8);
    EXPECT_FLOAT_EQ(ts->rectLabel.width, 200);
    EXPECT_FLOAT_EQ(ts->rectLabel.height, 20);
    EXPECT_EQ(UIModule::Of(*rt)->FindCommand("80.2"), nullptr);  // no car known yet

    spawn();
    frames(1);
    const UICommand* c = UIModule::Of(*rt)->FindCommand("80.2");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->styleName, "GameLabelSpeed");
    EXPECT_EQ(c->fontSize, 20);
    // Never drawn over a dialog: none while paused, back once resumed.
    const int step = Config::Step;
    Config::Step = Config::stepPause;
    frames(1);
    EXPECT_EQ(UIModule::Of(*rt)->FindCommand("80.2"), nullptr);
    Config::Step = step;
    frames(1);
    EXPECT_NE(UIModule::Of(*rt)->FindCommand("80.2"), nullptr);
    // FormatSpeed takes the value already converted, so nothing is multiplied here. A result that
    // rounds to zero loses its minus sign, and an infinite speed is shown as 0.0.
    EXPECT_EQ(ToolSpeed::FormatSpeed(-12.26f), "-12.3");
    EXPECT_EQ(ToolSpeed::FormatSpeed(-0.04f), "0.0");  // creeping backwards

    // With a control layer its own margin is used.
    GameObject::Create("GuiControl")->AddComponent<FakeControls>()->pad = 100;
    GameObject* go2 = GameObject::Create("SpeedLabel2");
    ToolSpeed* ts2 = go2->AddComponent<ToolSpeed>();
    frames(1);
    EXPECT_FLOAT_EQ(ts2->rectLabel.y, 480 - 20 - 25);
    EXPECT_EQ(ToolSpeed::FormatSpeed(std::numeric_limits<float>::infinity()), "0.0");
}

}  // namespace
