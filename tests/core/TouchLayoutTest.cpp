// The on-screen pads and sticks: hidden for a keyboard or gamepad player, drawn for good after a
// finger touches the screen or a touch layout is picked; the mouse standing in for a finger on a
// desktop does not bring them up.
#include <gtest/gtest.h>

#include "core/TouchLayout.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

struct TouchLayout_ : sp::test::GameTest {
    void SetUp() override {
        GameTest::SetUp();
        start();
    }
    void touch(int finger) {
        Input::InjectTouch(finger, TouchPhase::Began, {100, 100});
        frames(1);
    }
};

TEST_F(TouchLayout_, KeysLeaveThePadsHiddenAFingerOrTheOptionsBringThemForGood) {
    EXPECT_FALSE(TouchLayout::Update());
    Input::InjectKey(KeyCode::W, true);
    Input::InjectButton("Vertical", true);
    frames(2);
    EXPECT_FALSE(TouchLayout::Update());

    // The mouse acting as a finger is still a desktop.
    Input::SetMouseActsAsTouch(true);
    Input::InjectMouseButton(0, true, {100, 100});
    frames(1);
    EXPECT_FALSE(TouchLayout::Update());
    Input::InjectMouseButton(0, false, {100, 100});
    Input::SetMouseActsAsTouch(false);
    frames(2);
    EXPECT_FALSE(TouchLayout::Wanted());

    touch(0);
    EXPECT_TRUE(TouchLayout::Update());
    Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
    frames(2);
    EXPECT_TRUE(TouchLayout::Update());  // kept after the finger left
    EXPECT_EQ(PlayerPrefs::GetInt(TouchLayout::PrefKey, 0), 1);

    PlayerPrefs::DeleteKey(TouchLayout::PrefKey);
    EXPECT_FALSE(TouchLayout::Update());
    TouchLayout::Choose();  // picked in the options
    EXPECT_TRUE(TouchLayout::Update());
}

}  // namespace
