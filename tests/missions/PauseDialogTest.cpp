// The pause dialog: the toggle by step (audio only while the lost dialog is up, nothing
// over the briefing, win and refuel screens, the camera intro resumed as step 0), the
// clock, the audio and the driving buttons, and the options stored at once.
#include <gtest/gtest.h>

#include "DialogRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "missions/ShowMiniMap.h"

using namespace sp;
using namespace sp::test;

namespace {

// Each test sets Config::Step, sends a pause request through askForPause or a button press, and
// reads the effect back from shared static state: the step, the clock scale, the audio listener
// and the stored preferences. askForPause is a toggle: an accepted request moves the current step
// to LastStep and shows the dialog, and the next one leaves it again. The step therefore has to be
// set before the request. State left over from one request leaks into the next, so tests that send
// several reset it or close the dialog in between.
struct PauseDialog : DialogRig {
    GameObject* controls = nullptr;
    GameObject* buttons = nullptr;
    void SetUp() override {
        // The rig goes first, because pause is dereferenced a few lines below to receive the two
        // objects it switches.
        DialogRig::SetUp();
        controls = GameObject::Create("AllControls");
        buttons = GameObject::Create("DrivingButtons");
        pause->allControl = controls;
        pause->allGuiControl = buttons;
    }
};

TEST_F(PauseDialog, PauseAndResumeFromDriving) {
    Config::Step = Config::stepInGame;
    Config::showGUI = true;
    pause->askForPause();
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(Config::LastStep, Config::stepInGame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(Config::showGUI);
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_EQ(shown(), md->PauseUI.get());
    frames(3);  // the game stands still but the dialog lives
    EXPECT_EQ(Config::Step, Config::stepPause);

    // Switched off by hand, so that the check after Resume shows resuming turns the controls on
    // rather than finding them untouched.
    controls->SetActive(false);
    pause->btResume->Press();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(shown(), nullptr);
}

// The rows fall into three groups: the step changes and the dialog opens, just the audio stops
// (stepFinFailed), or nothing happens at all. A new step that may be paused needs both flags true
// and stepPause as its result.
TEST_F(PauseDialog, WhatAPauseRequestDoesByStep) {
    struct Case {
        int step;
        int after;
        bool dialog, audioPaused;
    } cases[] = {
        {Config::stepInGameButNotReady, Config::stepPause, true, true},
        {Config::stepRotation, Config::stepPause, true, true},
        {Config::stepFinFailed, Config::stepFinFailed, false, true},
        {Config::stepLoadingMission, Config::stepLoadingMission, false, false},
        {Config::stepWinMission, Config::stepWinMission, false, false},
        {Config::stepRefuel, Config::stepRefuel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Audio, clock and dialog are put back before each row. Without this the stepFinFailed row
        // would leave the audio paused and the stepLoadingMission row, which expects it running,
        // would fail.
        AudioListener::SetPause(false);
        Time::SetTimeScale(1);
        md->showPause(false);
        Config::Step = c.step;
        pause->askForPause();
        EXPECT_EQ(Config::Step, c.after);
        // Compared with PauseUI and not with null, so a different dialog being up counts as no
        // pause dialog.
        EXPECT_EQ(shown() == md->PauseUI.get(), c.dialog);
        EXPECT_EQ(AudioListener::pause(), c.audioPaused);
        // Rows that opened the dialog close it with a second request, so the next row starts
        // outside the pause.
        if (c.dialog) pause->askForPause();
    }
}

TEST_F(PauseDialog, TheCameraIntroResumesAsStepZeroAndMutedStaysMuted) {
    Config::muteAll = true;
    Config::Step = Config::stepIntroCam;
    pause->askForPause();
    // The intro is still what gets remembered; the change to stepRotation happens on the way out
    // of the pause, not on the way in.
    ASSERT_EQ(Config::LastStep, Config::stepIntroCam);
    pause->askForPause();
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(PauseDialog, OptionsShowTheSettings) {
    Config::PadMode = 2;
    Config::Quality = -1;
    Config::leftHand = true;
    Config::MissionStep = Config::mstepInGame;
    Config::Step = Config::stepInGame;
    pause->askForPause();
    EXPECT_EQ(pause->textControl->text, "Control : Wheel");
    // The sprite ending in 1 marks the chosen control and the one ending in 2 the others: with
    // PadMode 2 the wheel gets its 1 and gyro and buttons get their 2.
    EXPECT_EQ(pause->imgCtrlWheel->sprite, pause->ctrlWheel1);
    EXPECT_EQ(pause->imgCtrlGyro->sprite, pause->ctrlGyro2);
    EXPECT_EQ(pause->imgCtrlButton->sprite, pause->ctrlButton2);
    EXPECT_FLOAT_EQ(pause->sliderQuality->value(), 0.0f);
    EXPECT_EQ(pause->textQuality->text, "Quality : Low");
    EXPECT_TRUE(pause->optLefthand->isOn());
    EXPECT_TRUE(pause->btRetryingMission->gameObject()->activeSelf());
    // This request closes the dialog. The settings below change while it is closed, and the next
    // opening has to pick them up.
    pause->askForPause();
    Config::MissionStep = Config::mstepNone;
    Config::Quality = 0;
    pause->askForPause();
    EXPECT_FALSE(pause->btRetryingMission->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pause->sliderQuality->value(), 0.5f);
    EXPECT_EQ(pause->textQuality->text, "Quality : Normal");
}

TEST_F(PauseDialog, OptionsAreStoredAtOnce) {
    Config::Step = Config::stepInGame;
    pause->askForPause();
    pause->imgCtrlGyro->gameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(Config::PadMode, 0);
    // The fallback -9 is a value no option takes, so a key that was not written cannot pass for a
    // stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("pad", -9), 0);
    EXPECT_EQ(pause->textControl->text, "Control : Gyro");
    EXPECT_EQ(pause->imgCtrlGyro->sprite, pause->ctrlGyro1);
    pause->imgCtrlButton->gameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("pad", -9), 1);
    EXPECT_EQ(pause->textControl->text, "Control : Buttons");

    // Flipping the current value guarantees a real change of the toggle. The next line expects
    // true, so it relies on leftHand starting out false.
    pause->optLefthand->SetIsOn(!Config::leftHand);
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(PlayerPrefs::GetInt("lefthand", -9), 1);
    pause->optLefthand->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("lefthand", -9), 0);

    pause->sliderQuality->SetValue(0.9f);
    EXPECT_EQ(Config::Quality, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("quality", -9), 1);
    EXPECT_EQ(pause->textQuality->text, "Quality : High");
    pause->sliderQuality->SetValue(0.2f);
    EXPECT_EQ(Config::Quality, -1);
    EXPECT_EQ(PlayerPrefs::GetInt("quality", -9), -1);
}

TEST_F(PauseDialog, SliderThirds) {
    struct Case {
        float v;
        int q;
    } cases[] = {{0, -1}, {0.33f, -1}, {0.34f, 0}, {0.5f, 0}, {0.66f, 0}, {0.67f, 1}, {1, 1}};
    for (const Case& c : cases) EXPECT_EQ(PauseGui::QualityFromSlider(c.v), c.q) << c.v;
    // Showing a level on the slider and reading it back must not shift it: level 0 is placed at
    // 0.5, which lies in the middle third and returns 0.
    for (int q : {-1, 0, 1}) EXPECT_EQ(PauseGui::QualityFromSlider(PauseGui::SliderFromQuality(q)), q);
}

TEST_F(PauseDialog, ResumeHidesTheMapAndGarageRestartsTheClock) {
    MissionDialogs::BuildMiniMap();
    frames(1);
    ShowMiniMap* map = FindObjectOfType<ShowMiniMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isShown());
    pause->miniMap = map;
    Config::Step = Config::stepInGame;
    pause->askForPause();
    pause->btResume->Press();
    EXPECT_FALSE(map->isShown());

    bool menu = false;
    rt->RegisterScene("CarMenu", 1, [&menu] { menu = true; });
    pause->askForPause();
    // The clock has to be stopped here, or finding it at 1 after the garage button would prove
    // nothing.
    ASSERT_EQ(Time::timeScale(), 0.0f);
    pause->btGarage->Press();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The clock is checked right after the press, but the scene gets one more frame to load before
    // its callback is expected to have run.
    frames(1);
    EXPECT_TRUE(menu);
}

}  // namespace
