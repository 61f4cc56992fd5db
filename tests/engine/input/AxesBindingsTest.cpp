// Named axes and buttons from keys and gamepads, the keyboard's stand-in tilt, and
// key bindings saved in (and restored from) the preferences.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

// Feeds simulated keys, gamepads and tilt into Input, ticks a Runtime and reads back named axes,
// buttons and acceleration. The tests inject first, run a frame, then read, since button edges and
// eased values move on once per Tick. The Axes tests use the default bindings with a fixed frame
// length. The Bindings tests install InputModule themselves, because it loads saved bindings from
// the preferences at that point, so any prepared preference must be written before it.
RuntimeOptions opts() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

struct Axes : ::testing::Test {
    Runtime rt{opts()};
    // At 0.1 s a frame, a rate of 3 per second becomes a step of 0.3, which the expected values
    // build on.
    static constexpr float dt = 0.1f;
    void frame() { rt.Tick(dt); }
};

// The raw axis jumps to its target, while the eased one moves by sensitivity times frame length:
// 0.3, 0.6, 0.9, then 1.2 held at 1.
TEST_F(Axes, KeysGiveRawAtOnceAndEasedValuesOverTime) {
    Input::InjectKey(KeyCode::RightArrow, true);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);  // sensitivity 3 per second
    frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5);
    frame();
    frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);  // capped

    // Opposite key: snaps through zero, then eases the other way.
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::A, true);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // Without the snap, one step from 1 towards -1 would give 0.7; starting again from zero gives
    // -0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);

    // Released: falls back at the gravity rate.
    Input::InjectKey(KeyCode::A, false);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // The remaining 0.3 is gone after one 0.1 s frame and the value stops at zero without
    // overshooting.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5);

    // Both directions at once cancel.
    Input::InjectKey(KeyCode::W, true);
    Input::InjectKey(KeyCode::S, true);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

TEST_F(Axes, ButtonsFromKeysAndUnknownNamesAreLoggedOnce) {
    Input::InjectKey(KeyCode::Space, true);
    frame();
    EXPECT_TRUE(Input::GetButtonDown("Brake"));
    // Space is bound to both Brake and Jump, so one press gives an edge on each.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxisRaw("Brake"), 1);
    frame();
    EXPECT_TRUE(Input::GetButton("Brake"));
    EXPECT_FALSE(Input::GetButtonDown("Brake"));
    Input::InjectKey(KeyCode::Space, false);
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    EXPECT_FALSE(Input::GetButton("Brake"));

    // Two controls on one button: the second joining or leaving makes no new edge.
    Input::InjectKey(KeyCode::Space, true);
    frame();
    Input::InjectGamepadButton(0, GamepadButton::South, true);
    frame();
    // Edges come from the button's combined state. Jump was already held by the key, so the pad
    // joining is no new press, and it is released only when the last control lets go.
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Input::InjectKey(KeyCode::Space, false);
    frame();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::InjectGamepadButton(0, GamepadButton::South, false);
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    LogCapture cap;
    EXPECT_EQ(Input::GetAxis("Throttle2"), 0);
    EXPECT_FALSE(Input::GetButton("Throttle2"));
    // An unknown name reads as 0 or false, and the two lookups together produce a single log line.
    EXPECT_EQ(cap.count("no axis or button named 'Throttle2'"), 1);
}

TEST_F(Axes, GamepadSticksTriggersAndButtonsFeedTheNamedAxes) {
    EXPECT_EQ(Input::gamepadCount(), 0);
    Input::InjectGamepadAxis(0, GamepadAxis::LeftX, 0.1f);  // inside the dead zone
    frame();
    // Pad 0 was never connected explicitly; its first injected value makes it count as present.
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    struct Case {
        GamepadAxis axis;
        float value;
        const char* name;
        float want;
    } cases[] = {
        {GamepadAxis::LeftX, 1.0f, "Horizontal", 1.0f},
        {GamepadAxis::LeftX, -0.595f, "Horizontal", -0.5f},  // (0.595 - 0.19) / 0.81
        {GamepadAxis::RightTrigger, 1.0f, "Vertical", 1.0f},
        {GamepadAxis::LeftTrigger, 1.0f, "Vertical", -1.0f},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left held. Otherwise the right trigger's 1 would still be
        // there to cancel the left trigger's -1.
        for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger})
            Input::InjectGamepadAxis(0, a, 0);
        Input::InjectGamepadAxis(0, c.axis, c.value);
        frame();
        // Sticks and triggers are not eased: the full value is there after one frame, where a key
        // would have reached only 0.3.
        EXPECT_NEAR(Input::GetAxis(c.name), c.want, 1e-4) << GamepadAxisName(c.axis) << " " << c.value;
        EXPECT_NEAR(Input::GetAxisRaw(c.name), c.want, 1e-4) << GamepadAxisName(c.axis);
        // Reading the pad axis directly bypasses the dead zone, so -0.595 comes back as injected.
        EXPECT_NEAR(Input::GetGamepadAxis(0, c.axis), c.value, 1e-6);
    }

    Input::InjectGamepadButton(0, GamepadButton::DpadLeft, true);
    Input::InjectGamepadAxis(0, GamepadAxis::LeftTrigger, 0);
    Input::InjectGamepadButton(0, GamepadButton::South, true);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(Input::GetButtonDown("Brake"));
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, GamepadButton::South));

    // Unplugging lets go of what the pad held.
    Input::InjectGamepadConnected(0, false);
    frame();
    EXPECT_EQ(Input::gamepadCount(), 0);
    // Disconnecting releases the held button like a normal let-go, with an up edge that lasts one
    // frame.
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    frame();
    EXPECT_FALSE(Input::GetButtonUp("Brake"));
}

TEST_F(Axes, BackKeyFromEscapeOrTheGamepadsBackButton) {
    Input::InjectKey(KeyCode::Escape, true);
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    frame();
    EXPECT_FALSE(Input::backKeyDown());
    // Escape is let go first, so that the pad's press stands alone.
    Input::InjectKey(KeyCode::Escape, false);
    frame();
    Input::InjectGamepadButton(1, GamepadButton::Back, true);
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetButtonDown("Back"));
    Input::InjectGamepadButton(1, GamepadButton::Start, true);
    frame();
    // Back is still held here, but its edge has passed; only the newly pressed Start gives one, on
    // Pause.
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
}

TEST_F(Axes, InjectedAxesAndButtonsOverrideUntilCleared) {
    Input::InjectKey(KeyCode::RightArrow, true);
    Input::InjectAxis("Horizontal", -0.4f);
    Input::InjectButton("Brake", true);
    frame();
    // The injected value beats the held arrow key and is not eased, and it stays in force over
    // later frames without being injected again.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.4f);
    EXPECT_TRUE(Input::GetButtonDown("Brake"));
    frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    Input::ClearInjectedAxis("Horizontal");
    Input::InjectButton("Brake", false);
    frame();
    // The arrow key was held all along, so it takes over as soon as the override is gone.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
}

TEST_F(Axes, TheSteeringKeysTiltTheVirtualPhoneSmoothly) {
    Vector3 flat = Input::acceleration();
    EXPECT_EQ(flat.x, 0);
    EXPECT_EQ(flat.z, -1);
    Input::InjectKey(KeyCode::RightArrow, true);
    frame();
    float first = Input::acceleration().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.5f) << "the lean builds up, it does not jump";
    for (int i = 0; i < 10; ++i) frame();
    Vector3 full = Input::acceleration();
    // The full lean is 40 degrees, about 0.643 in x and -0.766 in z. Gravity is turned and not
    // scaled, so the length stays 1.
    EXPECT_NEAR(full.x, std::sin(40 * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(full.z, -std::cos(40 * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(full.magnitude(), 1, 1e-5);
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::LeftArrow, true);
    for (int i = 0; i < 10; ++i) frame();
    // One second is enough to swing from full right to full left, where x is about -0.643.
    EXPECT_LT(Input::acceleration().x, -0.6f);
    Input::InjectKey(KeyCode::LeftArrow, false);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-6);

    // A device reading wins until cleared.
    Input::InjectAcceleration({0.2f, -0.1f, -0.97f});
    frame();
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.2f);
    EXPECT_FLOAT_EQ(Input::acceleration().y, -0.1f);
    Input::ClearInjectedAcceleration();
    frame();
    EXPECT_EQ(Input::acceleration().z, -1);
}

// ------------------------------------------------------------------ bindings

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/sp-input-XXXXXX";
        // mkdtemp writes the generated name into the array it is given, so the template has to be
        // a writable local array.
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(Bindings, RebindingIsSavedAndReloadedInTheNextRun) {
    // Declared before both runtimes, so the directory is removed only after they are gone.
    TempDir dir;
    RuntimeOptions o;
    o.persistent = true;
    o.dataDir = dir.path.string();
    o.seed = 1;
    {
        // This inner scope ends the first run completely; the second runtime below can know the
        // new keys only from what was saved in the directory.
        Runtime rt(o);
        InputModule::Install(rt);
        InputBindings b = Input::bindings();
        ASSERT_TRUE(b.SetKeys("Jump", {KeyCode::J}));
        // The first list drives the axis positive and the second negative, so H reads as -1 later
        // on.
        ASSERT_TRUE(b.SetKeys("Horizontal", {KeyCode::L}, {KeyCode::H}));
        // b is a separate copy, so the edits above reach the input system only through this call.
        Input::SetBindings(b);
    }
    Runtime rt(o);
    InputModule::Install(rt);
    InputBindings loaded = Input::bindings();
    const InputBinding* jump = loaded.Find("Jump");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->positive, std::vector<KeyCode>{KeyCode::J});
    // SetKeys replaces the keys alone and leaves the gamepad buttons of the binding as they were.
    EXPECT_EQ(jump->padPositive, std::vector<GamepadButton>{GamepadButton::South}) << "pad part kept";
    Input::InjectKey(KeyCode::J, true);
    Input::InjectKey(KeyCode::H, true);
    rt.Tick(0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    Input::InjectKey(KeyCode::J, false);
    Input::InjectKey(KeyCode::H, false);
    Input::InjectKey(KeyCode::A, true);  // no longer bound
    Input::InjectKey(KeyCode::Space, true);
    rt.Tick(0.02f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButton("Brake")) << "other bindings untouched";

    // Resetting also deletes the stored preference, so the next run finds no saved bindings to
    // load.
    Input::ResetBindings();
    EXPECT_FALSE(PlayerPrefs::HasKey(InputModule::kBindingsPref));
    EXPECT_TRUE(Input::bindings() == InputBindings::Defaults());
}

TEST(Bindings, JsonRoundTripKeepsEverything) {
    InputBindings b = InputBindings::Defaults();
    InputBinding odd;
    odd.positive = {KeyCode::F12, KeyCode::Keypad7};
    odd.padAxes = {{GamepadAxis::RightY, -1.5f}};
    odd.sensitivity = 7.25f;
    // 0.3 has no exact binary form, unlike 7.25 and -1.5, so this value is the one to show digits
    // lost on the way through text.
    odd.deadZone = 0.3f;
    odd.snap = false;
    b.Set("Look", odd);
    std::string err;
    auto back = InputBindings::FromJson(b.ToJson(), &err);
    ASSERT_TRUE(back) << err;
    EXPECT_TRUE(*back == b);
}

TEST(Bindings, CorruptSavedBindingsFallBackToTheDefaultsWithALogLine) {
    // Each text fails for one reason: no JSON, wrong top level, other format number, missing
    // bindings, unknown key, a string for a list, a huge scale, negative sensitivity, a number for
    // a flag, nine keys, an empty name, a number for a binding. One bad entry rejects the whole
    // save.
    const char* bad[] = {
        "not json at all",
        "[]",
        R"({"format": 2, "bindings": {}})",
        R"({"format": 1})",
        R"({"format": 1, "bindings": {"Jump": {"positive": ["NoSuchKey"]}}})",
        R"({"format": 1, "bindings": {"Jump": {"positive": "Space"}}})",
        R"({"format": 1, "bindings": {"Jump": {"padAxes": [{"axis": "LeftX", "scale": 1e9}]}}})",
        R"({"format": 1, "bindings": {"Jump": {"sensitivity": -1}}})",
        R"({"format": 1, "bindings": {"Jump": {"snap": 3}}})",
        R"({"format": 1, "bindings": {"Jump": {"positive": ["A","B","C","D","E","F","G","H","I"]}}})",
        R"({"format": 1, "bindings": {"": {}}})",
        R"({"format": 1, "bindings": {"Jump": 5}})",
    };
    for (const char* text : bad) {
        Runtime rt(opts());
        rt.prefs().SetString(InputModule::kBindingsPref, text);
        // Capturing has to begin before Install, which writes the log line while loading.
        LogCapture cap;
        InputModule& m = InputModule::Install(rt);
        EXPECT_TRUE(cap.contains("saved key bindings are unreadable")) << text;
        EXPECT_TRUE(m.bindings() == InputBindings::Defaults()) << text;
        Input::InjectKey(KeyCode::Space, true);
        rt.Tick(0.02f);
        // Shows that the defaults are really in use, beyond comparing equal.
        EXPECT_TRUE(Input::GetButtonDown("Jump")) << text;
    }
}

// Saved entries are laid over the defaults by name, so a save that mentions only Jump changes Jump
// and leaves Horizontal complete.
TEST(Bindings, NamesMissingFromAnOlderSaveKeepTheirDefaults) {
    Runtime rt(opts());
    rt.prefs().SetString(InputModule::kBindingsPref, R"({"format": 1, "bindings": {"Jump": {"positive": ["K"]}}})");
    InputModule& m = InputModule::Install(rt);
    ASSERT_TRUE(m.bindings().Find("Jump"));
    EXPECT_EQ(m.bindings().Find("Jump")->positive, std::vector<KeyCode>{KeyCode::K});
    ASSERT_TRUE(m.bindings().Find("Horizontal"));
    EXPECT_TRUE(*m.bindings().Find("Horizontal") == *InputBindings::Defaults().Find("Horizontal"));
}

TEST(KeyNames, EveryKeyNameMapsBack) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        auto k = KeyCodeFromName(KeyCodeName(KeyCode(i)));
        ASSERT_TRUE(k) << i;
        EXPECT_EQ(int(*k), i);
    }
    // "None" is what KeyCodeName gives for a code out of range, so refusing it here keeps such a
    // code from turning back into a key. Lower-case "space" is refused as well.
    EXPECT_FALSE(KeyCodeFromName("None"));
    EXPECT_FALSE(KeyCodeFromName("space"));
    EXPECT_STREQ(KeyCodeName(KeyCode(9999)), "None");
}

}  // namespace
