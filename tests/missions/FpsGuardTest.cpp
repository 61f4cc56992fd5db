// The low-frame-rate guard: slow seconds while driving, the eleventh one opens the
// dialog, and the dialog's answers.
#include <gtest/gtest.h>

#include "QualityRig.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"
#include "missions/Fps.h"
#include "missions/ManageDialog.h"
#include "missions/ManageQuality.h"

namespace sp::qualitytest {
namespace {

// Frame times that add up exactly, so every second of the guard closes on the last
// frame of a test second.
constexpr int kSlow = 16;  // frames per second, under the threshold of 25
// Both rates are powers of two, so 1/16 and 1/64 are exact in binary floating point and a second's
// frames sum to exactly 1.
constexpr int kFast = 64;

// Puts the guard and the quality manager on one object, next to a dialog manager that is given
// just the low-fps panel. The pointers stay null until build() runs, so each test calls it first
// and then sets Config::Step, Quality or the preferences.
struct FpsGuard : QualityRig {
    Fps* fps = nullptr;
    ManageQuality* quality = nullptr;
    ManageDialog* dialogs = nullptr;
    GameObject* lowFpsPanel = nullptr;
    GameObject* controls = nullptr;
    Camera* cam = nullptr;

    void build() {
        start();
        InputModule::Install(*rt);
        cam = mainCamera();
        controls = object("GuiControl");
        // Registered in Config so that the dialog can hide the controls while it is up and bring
        // them back on an answer.
        Config::AllControl = controls;
        rt->BeginBuild();
        GameObject* gui = object("GuiManager");
        dialogs = gui->AddComponent<ManageDialog>();
        lowFpsPanel = object("PauseLowFps", gui->transform());
        // Hidden from the start, so finding it active later proves that the guard opened it.
        lowFpsPanel->SetActive(false);
        dialogs->PauseLowFpsUI = lowFpsPanel;
        GameObject* fpsObj = object("Fps");
        quality = fpsObj->AddComponent<ManageQuality>();
        fps = fpsObj->AddComponent<Fps>();
        rt->EndBuild();
        frames(1, 1.0f / kFast);
    }

    // Runs n whole seconds at the given rate. For example, seconds(10, 16) is 160 frames of 0.0625
    // s.
    void seconds(int n, int perSecond) {
        for (int s = 0; s < n; ++s) frames(perSecond, 1.0f / float(perSecond));
    }

    // Reads the game step and not the panel. The first test checks that the two go together.
    bool dialogShown() const { return Config::Step == Config::stepPauseLowFps; }
};

TEST_F(FpsGuard, TheEleventhSlowSecondOpensTheDialog) {
    build();
    Config::Step = Config::stepInGame;
    // Set to true so that the later check for false shows a real change.
    Config::showGUI = true;
    seconds(10, kSlow);
    EXPECT_EQ(fps->countLowFps, 10);
    EXPECT_FALSE(dialogShown()) << "ten slow seconds are allowed";
    EXPECT_FALSE(PlayerPrefs::HasKey(Fps::PrefKey));

    seconds(1, kSlow);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(fps->nbFPS, kSlow);
    EXPECT_TRUE(lowFpsPanel->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(Config::showGUI);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Config::checkLowFps);
    EXPECT_EQ(PlayerPrefs::GetInt(Fps::PrefKey, 0), 1);
    EXPECT_FALSE(rt->prefs().dirty()) << "the count is saved at once";

    // Disarmed: more slow seconds (the game drives again) never reopen it.
    fps->onClick_FpsNo();
    // The answer leaves the game waiting for the throttle, a step in which nothing is counted, so
    // driving is set by hand. Otherwise the check below would pass without proving that the guard
    // is disarmed.
    Config::Step = Config::stepInGame;
    // Twelve is more than the eleven that opened the dialog, so an armed guard would have reopened
    // it.
    seconds(12, kSlow);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(PlayerPrefs::GetInt(Fps::PrefKey, 0), 1);
}

TEST_F(FpsGuard, SlowSecondsNeedNotComeInARow) {
    build();
    Config::Step = Config::stepInGame;
    // Ten slow seconds are spread over thirty. The fast ones neither raise nor reset the count, so
    // a single further slow second is enough.
    for (int k = 0; k < 10; ++k) {
        seconds(1, kSlow);
        seconds(2, kFast);
    }
    EXPECT_EQ(fps->countLowFps, 10);
    EXPECT_FALSE(dialogShown());
    seconds(1, kSlow);
    EXPECT_TRUE(dialogShown());
}

TEST_F(FpsGuard, CountsOnlyWhileDrivingAtNormalOrHighQuality) {
    // Each case breaks one condition for counting: the first four have the wrong step, the fifth
    // has low quality and the last is disarmed.
    struct Case {
        const char* what;
        int step, quality;
        bool armed;
    } cases[] = {
        {"paused", Config::stepPause, 0, true},
        {"before the first throttle", Config::stepInGameButNotReady, 0, true},
        {"in the briefing", Config::stepLoadingMission, 1, true},
        {"in the mission list", Config::stepShowMissions, 0, true},
        {"already at low quality", Config::stepInGame, -1, true},
        {"disarmed at start-up", Config::stepInGame, 0, false},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that a count left by one failing case doesn't spill into the
        // next.
        fps->countLowFps = 0;
        Config::Step = c.step;
        Config::Quality = c.quality;
        Config::checkLowFps = c.armed;
        seconds(12, kSlow);
        EXPECT_EQ(fps->countLowFps, 0);
        // An unchanged step also shows that the dialog stayed closed, since opening it changes the
        // step.
        EXPECT_EQ(Config::Step, c.step);
    }
}

TEST_F(FpsGuard, LowerQualityAnswerAppliesTheLowLevelForThisRunOnly) {
    build();
    PlayerPrefs::SetInt("quality", 1);
    Config::Quality = 1;
    // Applies the high level first, so the far plane visibly drops from 1300 to 500 after the
    // answer.
    quality->Init();
    ASSERT_FLOAT_EQ(cam->farClipPlane, 1300);
    Config::Step = Config::stepInGame;
    seconds(11, kSlow);
    ASSERT_TRUE(dialogShown());

    fps->onClick_FpsIncreasePerf();
    EXPECT_EQ(Config::Quality, -1);
    EXPECT_EQ(PlayerPrefs::GetInt("quality", 0), 1) << "the stored choice is kept";
    EXPECT_FLOAT_EQ(cam->farClipPlane, 500);
    EXPECT_FLOAT_EQ(Config::ObjectDistance, 500);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(lowFpsPanel->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(FpsGuard, TheBackKeyAnswersNoAndMutedAudioStaysPaused) {
    build();
    Config::muteAll = true;
    rt->BeginBuild();
    object("Car")->AddComponent<MyPlayerManager>();
    rt->EndBuild();
    Config::Step = Config::stepInGame;
    seconds(11, kSlow);
    ASSERT_TRUE(dialogShown());

    // The key is held for one frame and released before the next, so the dialog sees a single
    // press.
    Input::InjectKey(KeyCode::Escape, true);
    frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::Quality, 0) << "no is not a change of quality";
    EXPECT_TRUE(AudioListener::pause()) << "everything stays muted";
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace sp::qualitytest
