// Keys, mouse and touches over frames: edges last one frame, touches keep their
// finger ids and always end, focus loss lets go of everything.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

using namespace sp;

namespace {

// Each test queues events through the static Input calls, ticks a Runtime and reads the state
// back. Injected events show only after the next tick, so the steps run inject, frame, expect, and
// an edge has to be read before another frame goes by. The fixture gives each of its tests a fresh
// Runtime, while the last test makes its own to see what Input returns before the module is there.
// Keys are compared as a held/down/up triple and touches are looked up by finger id, because their
// index shifts when another touch goes away.
RuntimeOptions keysOpts() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

struct InputFixture : ::testing::Test {
    Runtime rt{keysOpts()};
    // A frame is 1/45 s, about 22 ms. The tap test relies on this: a few frames still count as
    // quick, a whole second does not.
    void frame() { rt.Tick(1.0f / 45.0f); }
};

struct KeyState {
    // The order matters, since keyState and the expected values fill these by position: {true,
    // false, false} is a key held from an earlier frame.
    bool held, down, up;
};
KeyState keyState(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
// `frame` only labels the failure message and does not advance anything. All three flags are
// checked even when the first one differs.
void expectKey(KeyCode k, KeyState want, int frame) {
    KeyState s = keyState(k);
    EXPECT_EQ(s.held, want.held) << "held, frame " << frame;
    EXPECT_EQ(s.down, want.down) << "down, frame " << frame;
    EXPECT_EQ(s.up, want.up) << "up, frame " << frame;
}

// Copies the match into a static, so the pointer outlives the loop but the next successful call
// overwrites what it points to. Returns null when no current touch has that id.
const Touch* byFinger(int id) {
    static Touch found;
    for (const Touch& t : Input::touches())
        if (t.fingerId == id) {
            found = t;
            return &found;
        }
    return nullptr;
}

TEST_F(InputFixture, KeyEdgesLastOneFrameAndInjectionWaitsForTheNextFrame) {
    frame();
    Input::InjectKey(KeyCode::W, true);
    expectKey(KeyCode::W, {false, false, false}, 0);  // not before the next frame starts
    frame();
    expectKey(KeyCode::W, {true, true, false}, 1);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    frame();
    expectKey(KeyCode::W, {true, false, false}, 2);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    // The release waits like the press did: frame 3 shows the up edge with held already false, and
    // frame 4 shows nothing.
    Input::InjectKey(KeyCode::W, false);
    frame();
    expectKey(KeyCode::W, {false, false, true}, 3);
    frame();
    expectKey(KeyCode::W, {false, false, false}, 4);
    EXPECT_FALSE(Input::anyKey());

    // A tap inside one frame still shows both edges.
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    frame();
    // Held gives the state after all of the frame's events, so it is false here although both
    // edges are set.
    expectKey(KeyCode::Space, {false, true, true}, 5);
    // A repeated "down" for a held key is not a new press.
    Input::InjectKey(KeyCode::A, true);
    frame();
    Input::InjectKey(KeyCode::A, true);
    frame();
    // Frame 6 took the real press, so by frame 7 the key must be plainly held, with no second down
    // edge.
    expectKey(KeyCode::A, {true, false, false}, 7);
}

TEST_F(InputFixture, MouseButtonsAndPositionFromBottomLeft) {
    // The button event carries its own position, so mousePosition follows it without a separate
    // move, both here and on the release at 120, 60.
    Input::InjectMouseButton(1, true, {100, 50});
    Input::InjectMouseScroll({0, 2});
    frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 100);
    EXPECT_EQ(Input::mousePosition().y, 50);
    EXPECT_EQ(Input::mouseScrollDelta().y, 2);
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch unless asked";
    frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // Scroll is a per-frame amount: it falls back to 0 in a frame without a new scroll event,
    // while the position would stay.
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    Input::InjectMouseButton(1, false, {120, 60});
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::mousePosition().x, 120);
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads as up
}

TEST_F(InputFixture, TouchesBeginMoveAndEndElsewhereWithStableFingerIds) {
    // Ids 0 and 3 leave a gap, which keeps id and index apart: GetTouch takes an index, byFinger
    // an id.
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Input::InjectTouch(3, TouchPhase::Began, {500, 300});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_TRUE(byFinger(0));
    EXPECT_EQ(byFinger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(byFinger(3)->phase, TouchPhase::Began);
    EXPECT_EQ(byFinger(3)->position.x, 500);

    frame();  // nothing happened: both stand still
    EXPECT_EQ(byFinger(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(byFinger(3)->phase, TouchPhase::Stationary);

    Input::InjectTouch(0, TouchPhase::Moved, {130, 90});
    Input::InjectTouch(0, TouchPhase::Moved, {160, 80});  // two moves in one frame add up
    frame();
    EXPECT_EQ(byFinger(0)->phase, TouchPhase::Moved);
    // The delta runs from the last frame's position to the newest one: 100,100 to 130,90 to 160,80
    // gives 30 + 30 = 60 and -10 - 10 = -20.
    EXPECT_EQ(byFinger(0)->deltaPosition.x, 60);
    EXPECT_EQ(byFinger(0)->deltaPosition.y, -20);
    EXPECT_EQ(byFinger(3)->phase, TouchPhase::Stationary);

    // The finger lifts at a place no move reported, so the ended touch has to take its position
    // from the end event itself.
    Input::InjectTouch(0, TouchPhase::Ended, {700, 400});
    frame();
    ASSERT_TRUE(byFinger(0));
    EXPECT_EQ(byFinger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(byFinger(0)->position.x, 700);
    EXPECT_EQ(byFinger(0)->position.y, 400);
    EXPECT_EQ(byFinger(3)->phase, TouchPhase::Stationary);

    // An ended touch is listed for one frame only. Once it is gone, finger 3 moves up to index 0
    // but keeps its id.
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(byFinger(0));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);  // out of range: an empty touch

    // A move for a finger that is not down is ignored.
    Input::InjectTouch(7, TouchPhase::Moved, {1, 1});
    frame();
    EXPECT_FALSE(byFinger(7));
}

TEST_F(InputFixture, AQuickTapIsReportedAsBeganThenEndedAndCountsRepeatTaps) {
    Input::InjectTouch(0, TouchPhase::Began, {200, 200});
    Input::InjectTouch(0, TouchPhase::Ended, {200, 200});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // A touch shows one phase per frame, so the end that came with the beginning is held over to
    // this frame, and the touch leaves the list in the one after.
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // The new touch is 5 pixels right and 2 down from the first, and begins three frames (about 67
    // ms) after it, so it counts as the second tap.
    Input::InjectTouch(0, TouchPhase::Began, {205, 198});  // soon after, same spot
    frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Input::InjectTouch(0, TouchPhase::Ended, {205, 198});
    frame();
    // The next touch lands on exactly the same spot, so only the time gone by can bring the count
    // back to 1.
    rt.RunSeconds(1);
    Input::InjectTouch(0, TouchPhase::Began, {205, 198});  // too late to be a double tap
    frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

// Keeps each focus callback in order, so the test can check how many came as well as their values.
struct FocusProbe : Component {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

TEST_F(InputFixture, FocusLossCancelsTouchesAndReleasesKeysAndButtons) {
    auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
    Input::InjectKey(KeyCode::UpArrow, true);
    Input::InjectMouseButton(0, true, {10, 10});
    Input::InjectTouch(1, TouchPhase::Began, {300, 300});
    Input::InjectGamepadButton(0, GamepadButton::South, true);
    frame();
    // The second frame takes finger 1 past Began, so the focus loss can cancel it at once, unlike
    // finger 2 below.
    frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::UpArrow));
    ASSERT_TRUE(Input::GetButton("Brake"));
    // A touch that begins in the very frame focus goes must still end.
    Input::InjectTouch(2, TouchPhase::Began, {50, 50});
    Input::InjectFocus(false);
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetGamepadButton(0, GamepadButton::South));
    // A named button gives an up edge on focus loss too, just as the key and the mouse button do.
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    ASSERT_TRUE(byFinger(1));
    EXPECT_EQ(byFinger(1)->phase, TouchPhase::Canceled);
    ASSERT_TRUE(byFinger(2));
    // Finger 2 has not been reported yet, so it shows Began now and Canceled one frame later. Game
    // code that tracks touches from Began to an end phase thus sees both.
    EXPECT_EQ(byFinger(2)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    frame();
    ASSERT_TRUE(byFinger(2));
    EXPECT_EQ(byFinger(2)->phase, TouchPhase::Canceled);
    EXPECT_FALSE(byFinger(1));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Several frames ran without focus, yet there is a single entry: the callback comes on a
    // change, not on each frame.
    EXPECT_EQ(probe->seen, std::vector<bool>{false});
    EXPECT_FALSE(rt.app().focused);
    Input::InjectFocus(true);
    frame();
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

TEST_F(InputFixture, MouseActsAsTouchZeroWhenAsked) {
    Input::SetMouseActsAsTouch(true);
    // The setting reads back at once, with no frame in between.
    EXPECT_TRUE(Input::mouseActsAsTouch());
    Input::InjectMouseButton(0, true, {40, 30});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position.x, 40);
    EXPECT_EQ(t.position.y, 30);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the mouse still reads as a mouse too";
    Input::InjectMouseMove({50, 45});
    frame();
    // `t` is a copy and does not follow the touch, so it is fetched again after the frame.
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // From 40,30 to 50,45: 10 across and 15 up.
    EXPECT_EQ(t.deltaPosition.x, 10);
    EXPECT_EQ(t.deltaPosition.y, 15);
    Input::InjectMouseButton(0, false, {50, 45});
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Moving with the button up is no touch; the right button never is.
    Input::InjectMouseMove({60, 60});
    Input::InjectMouseButton(1, true, {60, 60});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Switching it off while pressed cancels the touch.
    Input::InjectMouseButton(0, true, {60, 60});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Input::SetMouseActsAsTouch(false);
    // The mouse button is still down here. The touch gets a closing Canceled frame instead of just
    // vanishing.
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputWithoutModule, ReadsAsIdleAndInjectionInstallsTheModule) {
    Runtime rt(keysOpts());
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::gamepadCount(), 0);
    // Idle is not all zeros: acceleration reads -1 on z even without the module.
    EXPECT_EQ(Input::acceleration().z, -1);
    EXPECT_EQ(rt.module<InputModule>(), nullptr);
    Input::InjectKey(KeyCode::A, true);
    ASSERT_NE(rt.module<InputModule>(), nullptr);
    rt.Tick(0.02f);
    // The event that caused the module to be installed is not lost: it shows as a normal press
    // after the first tick.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(rt.module<InputModule>()->order(), -200);
}

}  // namespace
