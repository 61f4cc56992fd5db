// The options' controls and display panel: reached from the options card, keys and pad
// buttons remapped by pressing them (Escape keeps the old one) and kept across launches,
// the window mode and size, the volumes and the frame rate saved and applied, and the
// panel fitting an 800 x 480 screen.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "content/DesktopOptions.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "support/TextFit.h"

using namespace sp;
using namespace sp::test;

namespace {

const std::string kPanel = "MenuCanvas/uiDesktop/Card/";

struct DesktopOptionsTest : MenuFixture {
    DesktopOptionsTest() { persistent = true; }  // launches read back what the last one saved
    static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }
    DesktopOptions* Open() {
        Menu46* m = OpenMenu();
        EXPECT_NE(m, nullptr);
        Click("MenuCanvas/uiMenu/BtOption");
        Click("MenuCanvas/uiOption/Card/BtDesktop");
        return FindObjectOfType<DesktopOptions>();
    }
    static std::string text(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text : "";
    }
    void Press(KeyCode k) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
        Frames(1);
    }
};

TEST_F(DesktopOptionsTest, KeysAndPadButtonsAreRemappedAndKeptAcrossLaunches) {
    DesktopOptions* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Shown("MenuCanvas/uiOption"));
    EXPECT_EQ(text(kPanel + "Key5"), "R");  // reset the car
    Click(kPanel + "Key5");
    EXPECT_EQ(d->waitingKey(), 5);
    EXPECT_EQ(text(kPanel + "Key5"), "press a key");
    Press(KeyCode::K);
    EXPECT_EQ(d->waitingKey(), -1);
    EXPECT_EQ(text(kPanel + "Key5"), "K");
    // Escape keeps what there was.
    Click(kPanel + "Key4");
    Press(KeyCode::Escape);
    EXPECT_EQ(text(kPanel + "Key4"), "Space");
    // A pad button: the next one pressed.
    Input::InjectGamepadConnected(0, true);
    Click(kPanel + "Pad6");
    Input::InjectGamepadButton(0, GamepadButton::Back, true);
    Frames(1);
    Input::InjectGamepadButton(0, GamepadButton::Back, false);
    Frames(1);
    EXPECT_EQ(text(kPanel + "Pad6"), "Back");

    Launch();  // a new start reads them back
    InputModule::Install(*rt);
    const InputBindings b = Input::bindings();
    ASSERT_NE(b.Find("Reset"), nullptr);
    EXPECT_EQ(b.Find("Reset")->positive.at(0), KeyCode::K);
    EXPECT_EQ(b.Find("Brake")->positive.at(0), KeyCode::Space);
    EXPECT_EQ(b.Find("Pause")->padPositive.at(0), GamepadButton::Back);
}

TEST_F(DesktopOptionsTest, ScreenSoundAndFrameRateAreSavedAndApplied) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(text(kPanel + "BtFrame rate"), "45 fps");  // the game's own rate by default
    Click(kPanel + "BtFrame rate");
    EXPECT_EQ(text(kPanel + "BtFrame rate"), "60 fps");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Click(kPanel + "BtFrame rate");
    EXPECT_EQ(text(kPanel + "BtFrame rate"), "Display's rate");
    EXPECT_EQ(DesktopSettings::FrameRate(), 0);
    Click(kPanel + "BtWindow");
    EXPECT_EQ(text(kPanel + "BtWindow"), "Full screen");
    Click(kPanel + "BtSize");
    EXPECT_EQ(text(kPanel + "BtSize"), "1600 x 900");
    for (int i = 0; i < 3; ++i) Click(kPanel + "BtEffectsDown");
    EXPECT_NEAR(AudioListener::volume(), 0.7f, 1e-4f);
    for (int i = 0; i < 12; ++i) Click(kPanel + "BtMusicDown");  // stops at silence
    EXPECT_EQ(text(kPanel + "ValueMusic"), "0 %");

    Launch();
    EXPECT_EQ(DesktopSettings::FrameRate(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(DesktopSettings::FullscreenKey, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(DesktopSettings::WidthKey, 0), 1600);
    EXPECT_NEAR(DesktopSettings::EffectsVolume(), 0.7f, 1e-4f);
    EXPECT_NEAR(DesktopSettings::MusicVolume(), 0.0f, 1e-4f);
    // The menu music follows the music volume.
    ASSERT_NE(OpenMenu(), nullptr);
    Frames(2);
    AudioSource* music = GameObject::Find("MenuMusic")->GetComponent<AudioSource>();
    EXPECT_NEAR(music->volume, 0.0f, 1e-4f);
    // A bad saved value falls back.
    PlayerPrefs::SetInt(DesktopSettings::FrameRateKey, 17);
    PlayerPrefs::SetFloat(DesktopSettings::MusicKey, 9);
    EXPECT_EQ(DesktopSettings::FrameRate(), 45);
    EXPECT_NEAR(DesktopSettings::MusicVolume(), 1.0f, 1e-4f);
}

TEST_F(DesktopOptionsTest, ThePanelFitsTheSmallestScreen) {
    ASSERT_NE(Open(), nullptr);
    Frames(1);
    ExpectTextsFit(800, 480);
    Click(kPanel + "BtBack");
    EXPECT_TRUE(Shown("MenuCanvas/uiOption"));
    EXPECT_FALSE(Shown("MenuCanvas/uiDesktop"));
}

}  // namespace
