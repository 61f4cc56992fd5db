// The head-up writer: the typewriter's timing and cut-off, the wrong-way alarm's raise and
// decay, the score lines of each mission type, the damage gauge, the goal label and its
// arrow, and what is drawn in the camera intro or with the head-up texts off. Drawn with
// the shipped skin "MainGui".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "missions/Write.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

constexpr float kFrame = 1.0f / 32.0f;  // exact in binary: timings land on whole frames

// Fixture with one Write component on "Main Camera", the instruction panel it types into, and a
// player at the origin. Tests call Write directly or set the Config statics, run frames by hand,
// then read either Write's fields or the draw commands issued for the camera.
struct WriteTest : test::GameTest {
    Write* w = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    GameObject* player = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 2;
        return o;
    }
    // The texture and skin loaders have to be registered before the skin is loaded. The player is
    // announced only after Write is built. The alarm and arrow tests turn or measure from this
    // same object.
    void SetUp() override {
        GameTest::SetUp();
        start();
        UIModule::GetOrCreate(*rt);
        Texture2D::RegisterResourceLoader(rt->resources());
        GUISkin::RegisterResourceLoader(rt->resources());
        Config::guiskin = Resources::Load<GUISkin>("MainGui");
        Config::showGUI = true;
        Config::Step = Config::stepInGame;

        rt->BeginBuild();
        GameObject* cam = GameObject::Create("Main Camera");
        w = cam->AddComponent<Write>();
        panel = GameObject::Create("Instruction");
        text = GameObject::Create("Text", panel->transform())->AddComponent<Text>();
        w->InstructionCanvas = panel;
        w->InstructionText = text;
        rt->EndBuild();

        player = GameObject::Create("Player");
        EventManager::OnPlayerSpawned.Raise(player);
        frames(1);
    }
    void frames(int n, float dt = kFrame) { rt->RunFrames(n, dt); }
    // The 20 and 10 are star3 and star2, in that order. Only opt1 and opt2 vary between tests,
    // because the score lines take limits or a variant from them.
    void mission(int type, float opt1 = 0, float opt2 = 0) {
        Config::currentMISSION = std::make_shared<OneMission>(1, type, 20, 10, 1000, opt1, opt2, 0, "Test", 100, 1);
    }
    // Commands are looked up by the name of the object Write sits on, so renaming the camera in
    // SetUp would leave this list empty. Tests fetch it again after running frames instead of
    // keeping old pointers.
    std::vector<const UICommand*> drawn() const { return UIModule::Current()->CommandsOf("Main Camera"); }
    // Matches the whole text exactly and returns null when it is not drawn, so it serves for
    // absence checks too. Callers expecting a hit assert on the pointer before reading it.
    const UICommand* drawnText(const std::string& s) const {
        for (const UICommand* c : drawn())
            if (c->plainText == s) return c;
        return nullptr;
    }
};

TEST_F(WriteTest, TheShippedSkinHasTheHeadUpStyles) {
    ASSERT_TRUE(Config::guiskin);
    for (const char* name : {"GameLabelTopLeft", "GameLabelLeft", "GameLabelLeft2", "GameLabelLimit", "GameLabelSpeed",
                             "GameLabelDist", "MissionsBT", "CreditTitre", "CreditText"})
        EXPECT_NE(Config::guiskin->FindStyle(name), nullptr) << name;
}

TEST_F(WriteTest, InstructionTypesOneLetterPerSixtyMillisecondsAfterItsDelay) {
    const std::string msg = "Drive to the docks";
    // The 0 is the time limit, meaning none, and 0.5 is the delay before the first letter. The 18
    // letters then need 18 * 0.06 = 1.08 s.
    w->InstructionMsg(msg, 0, 0.5f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "");
    frames(16);  // 0.5 s: still waiting
    EXPECT_EQ(w->instructionShown(), "");

    // From then on one letter per 0.06 s, never more than one per frame.
    size_t last = 0;
    float t = 0.5f;
    // The t < 10 bound ends the loop if typing stalls, so the test fails on the full-text check
    // below instead of hanging.
    while (w->instructionShown().size() < msg.size() && t < 10) {
        frames(1);
        t += kFrame;
        size_t n = w->instructionShown().size();
        EXPECT_LE(n, last + 1);
        // Letters may lag the clock but never lead it. One frame in, 0.03125 / 0.06 = 0.52 allows
        // no letter. After two frames 1.04 allows one. The small margin absorbs float rounding.
        EXPECT_LE(float(n), (t - 0.5f) / Write::LetterTime + 1e-3f);
        EXPECT_EQ(w->instructionShown(), msg.substr(0, n));
        EXPECT_EQ(text->text, w->instructionShown());
        last = n;
    }
    EXPECT_EQ(w->instructionShown(), msg);
    // Typing took about 0.06 s per letter (the frames round it up to whole frames).
    EXPECT_NEAR(t - 0.5f, Write::LetterTime * float(msg.size()), 4 * kFrame);
    // With no time limit the panel stays until the instruction is ended.
    frames(32 * 60);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(w->isInstruction);
    w->InstructionEnd();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(w->isInstruction);
}

// A hundred letters need 6 s but get 2 s. After 60 frames 1.875 / 0.06 gives about 31 letters,
// hence the bounds of 25 and 35. Reaching the limit closes the panel and leaves the text partly
// typed; it is not completed first.
TEST_F(WriteTest, AnInstructionLongerThanItsTimeIsCutOff) {
    const std::string msg(100, 'x');
    w->InstructionMsg(msg, 2, 0);
    frames(60);  // 1.875 s
    EXPECT_TRUE(panel->activeSelf());
    size_t shown = w->instructionShown().size();
    EXPECT_GT(shown, 25u);
    EXPECT_LT(shown, 35u);
    frames(6);  // past 2 s
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(w->isInstruction);
    EXPECT_LT(w->instructionShown().size(), msg.size());
}

TEST_F(WriteTest, SlowFramesTypeOneLetterPerFrame) {
    w->InstructionMsg("abcdefghijklmnop", 0, 0);
    frames(1, 0.25f);  // a slow device: each frame is worth four letters
    frames(5, 0.25f);
    // Six frames of 0.25 s make 1.5 s, worth 25 letters, so without the cap all 16 would be out.
    // The bound is five, not six: one of the six frames must add no letter even though the delay
    // is 0.
    EXPECT_LE(w->instructionShown().size(), 5u);
}

TEST_F(WriteTest, WrongWayAlarmRaisesAfterTwoSecondsAndClearsAfterOneAndAThird) {
    mission(Config::typeRace);
    GameObject* beacon = GameObject::Create("Beacon");
    beacon->transform()->SetPosition(Vector3(0, 0, 100));
    // The last argument asks for the radar. The test never sets radarTarget here: the call itself
    // has to find the beacon, which is why the beacon is created first.
    w->ecrireTopLeft("Race !", 0, true);
    ASSERT_TRUE(w->radarAlert);
    ASSERT_EQ(w->radarTarget.get(), beacon->transform());

    player->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // facing away
    // 64 / 32 is exactly 2.0 s, and the alarm needs more than that, so frame 65 raises it. A frame
    // time that is not exact in binary could move this edge by a frame.
    frames(64);                                                      // exactly 2 s: not yet
    EXPECT_FALSE(w->activeAlert);
    EXPECT_FALSE(w->labelLimit);
    frames(1);
    EXPECT_TRUE(w->activeAlert);
    EXPECT_TRUE(w->labelLimit);
    EXPECT_EQ(w->msgLimit, "!! Wrong Way !!");
    frames(1);
    const UICommand* banner = drawnText("!! Wrong Way !!");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->styleName, "GameLabelLimit");
    EXPECT_EQ(banner->fontSize, 32);

    // Paused or in a dialog nothing counts.
    Config::Step = Config::stepPause;
    // The player is turned back while paused on purpose: 200 frames are 6.25 s, far more than the
    // alarm needs to clear, so it can only stay up if the counter is frozen.
    player->transform()->SetRotation(Quaternion::identity());
    frames(200);
    EXPECT_TRUE(w->activeAlert);
    Config::Step = Config::stepInGame;

    // Facing the target again, the counter falls 1.5 times as fast: about 1.33 s.
    float count = w->beginCountAlert;
    // Derived from the live counter, since frames have run past the 2 s mark. For a count of
    // 2.0625 each frame removes 1.5 / 32 = 0.046875, giving 44 frames or 1.375 s. The alarm must
    // hold until the counter is used up, so one frame fewer still shows it.
    int needed = int(std::ceil(count / (Write::AlertDecay * kFrame)));
    frames(needed - 1);
    EXPECT_TRUE(w->activeAlert);
    frames(1);
    EXPECT_FALSE(w->activeAlert);
    EXPECT_FALSE(w->labelLimit);
    EXPECT_NEAR(float(needed) * kFrame, 2.0f / 1.5f, 0.1f);
}

TEST_F(WriteTest, WrongWayCountsOnlyBeyondNinetyDegrees) {
    mission(Config::typeRace);
    GameObject* beacon = GameObject::Create("Beacon");
    beacon->transform()->SetPosition(Vector3(100, 0, 0));
    w->ecrireTopLeft("Race !", 0, true);
    // Facing +Z with the beacon on +X. The limit itself does not count as wrong way: after 6.25 s
    // the counter has not even started.
    player->transform()->SetRotation(Quaternion::Euler(0, 0, 0));  // the target is at exactly 90 degrees
    frames(200);
    EXPECT_EQ(w->beginCountAlert, 0.0f);
    EXPECT_FALSE(w->activeAlert);
    // Other mission types never watch.
    mission(Config::typeTrackDrift);
    w->ecrireTopLeft("Drift !", 0, true);
    // Facing -X, directly away from the beacon, for over 6 s. In a race this would raise the
    // alarm, so only the mission type keeps it down.
    player->transform()->SetRotation(Quaternion::Euler(0, 270, 0));
    frames(200);
    EXPECT_FALSE(w->activeAlert);
}

TEST_F(WriteTest, ScoreLinesByMissionType) {
    struct Case {
        int type;
        float opt1, opt2, score, score2, damage;
        std::string winScore, line1, line2;
        Color c1, c2;
    };
    // Colours are compared exactly, so these must equal the values Write uses. The distance
    // warnings have their own red, different from the red of a YES that counts against the player.
    const Color white = Color::white(), red{0.88f, 0, 0, 1}, green{0, 0.88f, 0, 1};
    const Color distRed{0.9f, 0.18f, 0.18f, 1}, orange{0.9f, 0.46f, 0.17f, 1};
    // The fields change meaning with the type. For type 5, opt1 picks the second line and a score
    // of 1 means YES, red for a touched cone but green for a speed reached. For types 8 and 45,
    // opt1 and opt2 are distance limits checked against winScore: 10 is white, 25 orange, and 40,
    // exactly on opt2, already red. A score of -1 prints as "--". In type 24 a position of 2.7 is
    // cut to 2nd and NaN gives 0.
    const std::vector<Case> cases = {
        {5, 0, 0, 1, 0, 1, "12.5", "Time : 12.5 sec", "Touched Cone : YES", white, red},
        {5, 0, 0, 0, 0, 1, "12.5", "Time : 12.5 sec", "Touched Cone : NO", white, white},
        {5, 1, 0, 1, 0, 1, "3", "Time : 3 sec", "Reach 240 km/h : YES", white, green},
        {5, 2, 0, 0, 0, 1, "3", "Time : 3 sec", "Touched Border : NO", white, white},
        {5, 3, 0, 1, 0, 1, "3", "Time : 3 sec", "", white, white},
        {8, 20, 40, -1, 0, 1, "", "Max Distance : -- m", "", white, white},
        {8, 20, 40, 12.34f, 0, 1, "10", "Max Distance : 12.3 m", "", white, white},
        {8, 20, 40, 12.34f, 0, 1, "25", "Max Distance : 12.3 m", "", orange, white},
        {8, 20, 40, 12.34f, 0, 1, "40", "Max Distance : 12.3 m", "", distRed, white},
        {22, 0, 0, 1, 0, 1, "", "Stars collected: 1 / 2", "", white, white},
        {24, 0, 0, 0, 2.7f, 1, "", "Position : 2nd", "", white, white},
        {24, 0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 1, "", "Position : 0", "", white, white},
        {26, 0, 0, 4, 0, 1, "33.5", "Destroyed Cars : 4", "Timeleft : 33.5 sec", white, white},
        {42, 0, 0, 2.5f, 0, 1, "61.0", "Timeleft : 61.0 sec", "Distance : 2.5 m", white, white},
        {43, 0, 0, 0, 0, 0.505f, "", "Arrest : 50 %", "", white, white},  // 50.5: halves to even
        {44, 0, 0, 0, 0, 1, "9.9", "Timeleft : 9.9 sec", "", white, white},
        {45, 20, 40, -1, 0, 1, "", "Distance : -- m", "Max Distance : -- m", white, white},
        {45, 20, 40, 30.06f, 0, 1, "22", "Distance : 22 m", "Max Distance : 30.1 m", orange, white},
        {46, 0, 0, 3, 121.5f, 1, "", "Violations : 3", "Maxspeed : 121.5 km/h", white, white},
        {47, 3, 100, 500, 0, 1, "1:00", "", "", white, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " -> " << c.line1);
        mission(c.type, c.opt1, c.opt2);
        Config::currentScore = c.score;
        Config::currentScore2 = c.score2;
        Config::CarDamage = c.damage;
        Config::winScore = c.winScore;
        std::string l1, l2;
        Color k1, k2;
        // Called directly with no frame run, so the texts and colours are checked apart from
        // layout and drawing.
        w->ScoreLines(l1, k1, l2, k2);
        EXPECT_EQ(l1, c.line1);
        EXPECT_EQ(l2, c.line2);
        EXPECT_EQ(k1, c.c1);
        // The second colour has no visible effect when its line is empty, so it is left unchecked
        // there.
        if (!c.line2.empty()) {
            EXPECT_EQ(k2, c.c2);
        }
    }
}

TEST_F(WriteTest, ScoreLinesSitUnderTheGoalOnTheRight) {
    mission(Config::typeDemolition);
    // The score lines need a running mission step as well as a mission. The goal label does not,
    // as the end of this test shows.
    Config::MissionStep = Config::mstepInGame;
    Config::currentScore = 3;
    Config::winScore = "20.0";
    w->ecrireTopLeft("Destroy as many cars as possible", 1, false);
    frames(2);
    const UICommand* goal = drawnText("Destroy as many cars as possible");
    const UICommand* l1 = drawnText("Destroyed Cars : 3");
    const UICommand* l2 = drawnText("Timeleft : 20.0 sec");
    ASSERT_TRUE(goal && l1 && l2);
    EXPECT_EQ(goal->styleName, "GameLabelTopLeft");
    EXPECT_EQ(goal->fontSize, 19);
    EXPECT_EQ(goal->color, w->colorRouge);
    // All three labels end at the right edge, x = 800, and stack downwards: each line's y is taken
    // from the bottom of the label above it, so a taller goal pushes both lines down.
    EXPECT_NEAR(goal->rect.xMax(), 800, 0.5f);
    EXPECT_NEAR(goal->rect.y, 12, 0.5f);
    EXPECT_EQ(l1->styleName, "GameLabelLeft");
    EXPECT_EQ(l1->fontSize, 15);
    EXPECT_EQ(l2->styleName, "GameLabelLeft2");
    EXPECT_EQ(l2->fontSize, 13);
    EXPECT_NEAR(l1->rect.xMax(), 800, 0.5f);
    EXPECT_NEAR(l1->rect.y, goal->rect.yMax() + 6, 0.5f);
    EXPECT_NEAR(l2->rect.y, l1->rect.yMax() + 1, 0.5f);
    EXPECT_GE(l1->rect.width, l2->rect.width - 0.5f);  // one width for both lines

    // Outside a running mission there are no score lines.
    Config::MissionStep = Config::mstepNone;
    frames(1);
    EXPECT_EQ(drawnText("Destroyed Cars : 3"), nullptr);
    EXPECT_NE(drawnText("Destroy as many cars as possible"), nullptr);
}

TEST_F(WriteTest, GoalColourAndLayoutFollowTheScale) {
    // Sizes and offsets are scaled from the values at ratio 1: font 19 * 1.5 = 28.5 and top margin
    // 12 * 1.5 = 18.
    Config::WidthRatio = Config::HeightRatio = 1.5f;
    w->ecrireTopLeft("Goal", 2, false);
    frames(2);
    const UICommand* goal = drawnText("Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->fontSize, 28);  // 28.5 to the even neighbour
    EXPECT_EQ(goal->color, w->colorVert);
    EXPECT_NEAR(goal->rect.y, 18, 0.5f);
    w->ecrireTopLeft("Goal", 7, false);  // an unknown colour keeps the current one
    frames(1);
    EXPECT_EQ(drawnText("Goal")->color, w->colorVert);
    // Colour 0 is a real choice that resets to white, unlike an unknown number, which leaves the
    // green in place.
    w->ecrireTopLeft("Goal", 0, false);
    frames(1);
    EXPECT_EQ(drawnText("Goal")->color, Color::white());
}

TEST_F(WriteTest, ArrowSitsLeftOfTheGoalAndTurnsTowardsTheTarget) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(50, 0, 0));  // to the player's right
    w->ecrireTopLeft("Follow the arrow", 0, true);
    // Set after ecrireTopLeft so that this target is the one in force, whatever the call itself
    // chose.
    w->radarTarget = target->transform();
    frames(2);
    EXPECT_NEAR(w->myParam2Point.angleXZ, 90, 1e-3f);
    const UICommand* goal = drawnText("Follow the arrow");
    ASSERT_NE(goal, nullptr);
    const UICommand* arrow = nullptr;
    // The arrow has no text to search for, so it is recognised by its texture.
    for (const UICommand* c : drawn())
        if (c->texture == w->RadarTexture.get()) arrow = c;
    ASSERT_NE(arrow, nullptr);
    float size = 54;
    // localRect is the place before turning and corners are the points after it. The arrow starts
    // 0.9 * 54 = 48.6 left of the goal, so its square overlaps the label's rectangle by 5.4.
    EXPECT_NEAR(arrow->localRect.x, goal->rect.x - 0.9f * size, 0.5f);
    EXPECT_NEAR(arrow->localRect.width, size, 1e-3f);
    // Turned a quarter clockwise: the picture's top-left corner is now top-right.
    EXPECT_NEAR(arrow->corners[0].x, arrow->localRect.xMax(), 0.5f);
    EXPECT_NEAR(arrow->corners[0].y, arrow->localRect.y, 0.5f);
    // Without a target no arrow is drawn.
    w->radarTarget = nullptr;
    frames(1);
    for (const UICommand* c : drawn()) EXPECT_NE(c->texture, w->RadarTexture.get());
}

TEST_F(WriteTest, DamageGaugeShrinksTowardsItsRightEnd) {
    Config::ShowCarDamage = true;
    // The gauge is 256 * 0.57 = 145.92 wide, and its fill can span 189 / 256 of that, 107.73.
    // CarDamage 1 is a full bar and 0 an empty one. At 0.5 the fill is 53.865 wide with its right
    // end fixed, so only the left end moves.
    float b = 256 * 0.57f;
    for (float damage : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(damage);
        Config::CarDamage = damage;
        frames(1);
        float span = w->filldamageMax - w->filldamageMin;
        EXPECT_NEAR(span, b * (247 - 58) / 256.0f, 1e-3f);
        EXPECT_NEAR(w->rectTextureFillD.width, span * damage, 1e-3f);
        EXPECT_NEAR(w->rectTextureFillD.xMax(), 800 - w->filldamageMin, 1e-3f);
        EXPECT_NEAR(w->rectTextureD.x, 800 - b, 1e-3f);
    }
    // The gauge sits under the score lines of the previous frame, plus the mission's offset.
    w->labelRectLeft = Rect(600, 40, 200, 30);
    w->nextAvailableLeftY = 25;
    frames(1);
    // The label's bottom at 70, plus the offset of 25 and a fixed gap of 8, gives 103.
    EXPECT_NEAR(w->rectTextureD.y, 40 + 30 + 25 + 8, 1e-3f);
    // CarDamage is still 0 from the last round of the loop, so the fill must be issued as a
    // command even at zero width.
    bool frame = false, fill = false;
    for (const UICommand* c : drawn()) {
        frame |= c->texture == w->JaugeRightCurrent.get();
        fill |= c->texture == w->JaugeFill.get();
    }
    EXPECT_TRUE(frame && fill);
}

TEST_F(WriteTest, OnlyTheBannerShowsInTheIntroOrWithTheTextsOff) {
    mission(Config::typeArrest);
    Config::MissionStep = Config::mstepInGame;
    Config::ShowCarDamage = true;
    Config::winScore = "5";
    w->ecrireTopLeft("Arrest him", 0, false);
    // The banner is switched on by hand, as this mission type never raises the wrong-way alarm by
    // itself.
    w->labelLimit = true;
    w->msgLimit = "!! Wrong Way !!";
    frames(1);
    // Proves that goal, score lines and gauge were being drawn before, so the single command in
    // each mode below comes from the mode and not from an empty setup.
    EXPECT_GT(drawn().size(), 3u);
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Config::Step = mode == 0 ? Config::stepIntroCam : Config::stepInGame;
        Config::showGUI = mode != 1;
        // The third mode has normal settings but an open instruction, which hides the same texts.
        // It must come last: with no time limit the instruction would stay open and mask the other
        // two modes. Its own text is not among the camera's commands.
        if (mode == 2) w->InstructionMsg("Read me", 0, 0);
        frames(1);
        auto cmds = drawn();
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0]->plainText, "!! Wrong Way !!");
    }
}

}  // namespace
