#pragma once
// The runtime's input state: keys, mouse, touches, gamepads, the accelerometer and the
// named axes. Runs first in the frame (order -200): it ends the previous frame's
// edges (down/up this frame, ended touches) and applies injected events; the window's
// event pump runs right after it and feeds SDL events in (SdlEventSink.h).
//
// Game code reads it through the static `Input` facade. Tests and the driver bot
// inject events through the same facade; they take effect at the start of the next
// frame, exactly as if a device had produced them.
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

class Runtime;

class InputModule final : public EngineModule {
public:
    static constexpr int kMouseButtons = 5;
    static constexpr const char* kBindingsPref = "input-bindings";

    // Gamepads are opened through SDL only when `gamepads` is set (default: windowed
    // runs); headless runs never touch a device, so a plugged-in pad cannot change a test.
    explicit InputModule(Runtime& rt);
    InputModule(Runtime& rt, bool gamepads);
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // The runtime's module, added if missing. Call it outside module callbacks.
    static InputModule& Install(Runtime& rt);

    int order() const override { return ModuleOrder::Input; }
    void BeginFrame() override;
    void EndFrame() override;

    // ----- keys and text
    bool key(KeyCode k) const { return valid(k) && keys_[size_t(k)]; }
    bool keyDown(KeyCode k) const { return valid(k) && keysDown_[size_t(k)]; }
    bool keyUp(KeyCode k) const { return valid(k) && keysUp_[size_t(k)]; }
    bool anyKey() const;
    bool anyKeyDown() const;
    const std::string& inputString() const { return text_; }

    // ----- mouse (pixels, origin bottom-left)
    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    bool mouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouseHeld_[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mouseDown_[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mouseUp_[b]; }

    // ----- touches
    const std::vector<Touch>& touches();
    void SetMouseActsAsTouch(bool on);
    bool mouseActsAsTouch() const { return mouseTouch_; }

    // ----- accelerometer, in g, device-style: lying flat, face up, reads (0, 0, -1)
    Vector3 acceleration();

    // ----- named axes and buttons
    float axis(const std::string& name);
    float axisRaw(const std::string& name);
    bool button(const std::string& name);
    bool buttonDown(const std::string& name);
    bool buttonUp(const std::string& name);
    bool backKeyDown();
    const InputBindings& bindings() const { return bindings_; }
    // Replaces the bindings and saves them in the preferences.
    void SetBindings(const InputBindings& b);
    void ResetBindings();
    // Reads the saved bindings (done when the module is made).
    void LoadBindings();

    // ----- gamepads (index: the i-th connected pad)
    int gamepadCount() const;
    float gamepadAxis(int pad, GamepadAxis a) const;
    bool gamepadButton(int pad, GamepadButton b) const;
    bool gamepadButtonDown(int pad, GamepadButton b) const;
    bool gamepadButtonUp(int pad, GamepadButton b) const;
    std::string gamepadName(int pad) const;
    bool gamepadsEnabled() const { return padsOpen_; }

    // ----- events: devices and injection both end up here, applied at once
    enum class TouchSource { Injected, Finger, Mouse };
    void OnKey(KeyCode k, bool down);
    void OnMouseButton(int button, bool down, bool fromTouch = false);
    void OnMouseMove(Vector2 pos, bool fromTouch = false);
    void OnMouseWheel(Vector2 delta);
    void OnText(const std::string& utf8);
    void OnFocus(bool focused);
    void OnTouch(TouchSource src, int64_t device, int64_t finger, TouchPhase phase, Vector2 pos);
    // Gamepads. `instance` is the device's id (-1 for injected pads); returns the slot.
    int OnPadConnected(int instance, void* handle, const std::string& name, bool hasAccel);
    void OnPadRemoved(int slot);
    int SlotOfInstance(int instance) const;
    void OnPadAxis(int slot, GamepadAxis a, float value);
    void OnPadButton(int slot, GamepadButton b, bool down);
    void OnPadAcceleration(int slot, Vector3 deviceStyleG);

    // ----- injection (applied at the start of the next frame)
    void Queue(std::function<void(InputModule&)> event);
    void SetInjectedAcceleration(const Vector3* a);                     // null: back to the device/keys
    void SetInjectedAxis(const std::string& name, const float* value);  // null: clear
    void ClearInjectedAxes() { injectedAxes_.clear(); }
    void SetInjectedButton(const std::string& name, bool down);
    // Injected pads live in slots keyed by the test's own number.
    int InjectedPadSlot(int pad, bool create);

    // ----- a full-screen overlay (an advert) that owns the keys while it is up: game code reading
    // through `Input` then sees keys, pads, named axes and buttons, the back key and the tilt idle,
    // as on a phone where the overlay covers the app. The overlay reads this module itself. Mouse
    // and touches stay live for the overlay's own buttons (its canvas sits on top of the game's).
    void SetOverlayCapture(bool on) { overlayCapture_ = on; }
    // The rest of this frame reads idle as well: an overlay closed by this frame's back key keeps
    // that key from also reaching the game. Ends at the next frame.
    void SwallowFrame() { swallowFrame_ = true; }
    bool heldByOverlay() const { return overlayCapture_ || swallowFrame_; }

    Runtime& runtime() const { return rt_; }

private:
    struct TouchRec {
        Touch t;
        TouchSource src;
        int64_t device, finger;
        Vector2 frameStart;  // position at the start of this frame
        bool ended = false;  // Ended/Canceled reported this frame; dropped next frame
        bool pendingEnd = false;
        TouchPhase pendingPhase = TouchPhase::Ended;
    };
    struct Pad {
        bool connected = true;
        int instance = -1;  // SDL instance id, -1 for injected
        int injectedId = -1;
        void* handle = nullptr;
        std::string name;
        float axes[kGamepadAxisCount] = {};
        std::bitset<kGamepadButtonCount> held, down, up;
        bool hasAccel = false, accelValid = false;
        Vector3 accel;
    };
    struct AxisState {
        float smooth = 0;  // keys and pad buttons, eased
        float raw = 0;
        float value = 0;
        bool held = false, down = false, up = false;
        bool heldBefore = false;  // at the end of the previous frame
    };

    static bool valid(KeyCode k) { return int(k) > 0 && int(k) < kKeyCodeCount; }
    void ensureAxes();
    const AxisState* axisState(const std::string& name);
    TouchRec* findActive(TouchSource src, int64_t device, int64_t finger);
    int freeFingerId() const;
    const Pad* connectedPad(int index) const;
    void releaseAll();

    Runtime& rt_;
    bool padsWanted_;
    bool padsOpen_ = false;
    bool started_ = false;

    std::bitset<kKeyCodeCount> keys_, keysDown_, keysUp_;
    std::string text_;

    Vector2 mouse_;
    Vector2 scroll_;
    bool mouseHeld_[kMouseButtons] = {}, mouseDown_[kMouseButtons] = {}, mouseUp_[kMouseButtons] = {};
    bool mouseTouch_ = false;
    bool overlayCapture_ = false;
    bool swallowFrame_ = false;

    std::vector<TouchRec> touchRecs_;
    std::vector<Touch> touchView_;
    bool touchesDirty_ = true;
    struct Tap {
        Vector2 pos;
        double at = -1e9;
        int count = 0;
    } lastTap_;

    std::vector<Pad> pads_;

    InputBindings bindings_;
    std::map<std::string, AxisState> axisStates_;
    std::map<std::string, float> injectedAxes_;
    std::map<std::string, bool> injectedButtons_;
    std::map<std::string, bool> reportedUnknown_;
    long axesFrame_ = -1;
    bool axesDirty_ = false;

    float tiltDeg_ = 0;  // keyboard tilt, degrees to the right
    bool accelInjected_ = false;
    Vector3 accelOverride_;

    std::vector<std::function<void(InputModule&)>> queue_;
};

}  // namespace sp
