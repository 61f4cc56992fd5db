/*
 * Collects key, mouse, touch and gamepad events into per-frame state and turns it into eased named
 * axes, button edges and a tilt vector. BeginFrame clears the last frame's edges, then runs the
 * queued events, which go through the same On... handlers as device events. The handlers change
 * state at once and set dirty flags; touches() and ensureAxes() rebuild their results from that
 * state when next read. ensureAxes takes one easing step per frame, and EndFrame makes sure that
 * step happens even if nobody read an axis.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/SdlGamepads.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"

namespace sp {

namespace {
// Keyboard tilt: how far the steering keys lean the virtual phone, and how fast.
constexpr float kMaxKeyTiltDeg = 40;
// At this speed the full 40 degree lean takes 40 / 160 = 0.25 seconds from upright.
constexpr float kKeyTiltSpeedDeg = 160;  // degrees per second
// Two taps count as one multi-tap when this close in time and space.
constexpr double kTapSeconds = 0.35;
constexpr float kTapPixels = 40;
constexpr size_t kMaxTextPerFrame = 256;
constexpr size_t kMaxQueued = 4096;

// Steps towards the target without overshooting. With a step of 0.06, a value of 0.9 heading for 1
// goes to 0.96 and then lands exactly on 1. A step of 0 leaves the value where it is.
float moveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace

InputModule::InputModule(Runtime& rt) : InputModule(rt, !rt.options().headless) {}

InputModule::InputModule(Runtime& rt, bool gamepads) : rt_(rt), padsWanted_(gamepads) {
    bindings_ = InputBindings::Defaults();
    LoadBindings();
}

// Pad handles are closed before the SDL gamepad support is stopped, and it is stopped only if
// BeginFrame managed to start it.
InputModule::~InputModule() {
    for (Pad& p : pads_)
        if (p.handle) detail::SdlGamepadClose(p.handle);
    pads_.clear();
    if (padsOpen_) detail::SdlGamepadsStop();
}

InputModule& InputModule::Install(Runtime& rt) {
    if (auto* m = rt.module<InputModule>()) return *m;
    return *rt.AddModule(std::make_unique<InputModule>(rt));
}

// ---------------------------------------------------------------- frame

void InputModule::BeginFrame() {
    // Devices are opened on the first frame and not in the constructor. The attempt is made once;
    // if it fails, padsOpen_ stays false and no later frame tries again.
    if (!started_) {
        started_ = true;
        if (padsWanted_) padsOpen_ = detail::SdlGamepadsStart();
    }
    // Edges and per-frame sums are cleared before the queue runs below, so what the queued events
    // set stays visible for this whole frame.
    swallowFrame_ = false;
    keysDown_.reset();
    keysUp_.reset();
    for (int i = 0; i < kMouseButtons; ++i) mouseDown_[i] = mouseUp_[i] = false;
    scroll_ = {};
    text_.clear();

    // A pad removed last frame was kept until now so that ensureAxes could see its release edges.
    // Erasing it moves later pads down, so a slot number must not be kept across this point; look
    // it up again with SlotOfInstance or InjectedPadSlot.
    pads_.erase(std::remove_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.connected; }), pads_.end());
    for (Pad& p : pads_) {
        p.down.reset();
        p.up.reset();
    }

    // Touches reported as ended last frame are gone; the rest stand still until an
    // event moves them. A touch that began and ended within one frame ends now.
    touchRecs_.erase(std::remove_if(touchRecs_.begin(), touchRecs_.end(), [](const TouchRec& r) { return r.ended; }),
                     touchRecs_.end());
    for (TouchRec& r : touchRecs_) {
        r.t.deltaPosition = {};
        // Deltas are measured from here, so several moves in one frame add up to a single total.
        r.frameStart = r.t.position;
        if (r.pendingEnd) {
            r.t.phase = r.pendingPhase;
            r.ended = true;
            r.pendingEnd = false;
        } else {
            r.t.phase = TouchPhase::Stationary;
        }
    }
    touchesDirty_ = true;

    // The queue is moved out before it runs, so an event that itself calls Queue adds to the fresh
    // list and runs next frame, without disturbing this loop.
    auto q = std::move(queue_);
    queue_.clear();
    for (auto& f : q) f(*this);
    // Makes the next ensureAxes count as a new frame, whatever frame number it last worked with.
    axesFrame_ = -1;
}

// Without this call, a frame in which no axis was read would skip its easing step and leave
// heldBefore out of date, giving wrong edges later.
void InputModule::EndFrame() { ensureAxes(); }

void InputModule::Queue(std::function<void(InputModule&)> event) {
    if (queue_.size() >= kMaxQueued) {
        if (queue_.size() == kMaxQueued) Debug::LogWarning("Input: too many injected events queued; dropping");
        return;
    }
    queue_.push_back(std::move(event));
}

// ---------------------------------------------------------------- keys and mouse

bool InputModule::anyKey() const {
    if (keys_.any()) return true;
    for (bool b : mouseHeld_)
        if (b) return true;
    return false;
}

bool InputModule::anyKeyDown() const {
    if (keysDown_.any()) return true;
    for (bool b : mouseDown_)
        if (b) return true;
    return false;
}

void InputModule::OnKey(KeyCode k, bool down) {
    if (!valid(k)) return;
    size_t i = size_t(k);
    // Edges are recorded only on a real change. A press and release within one frame therefore
    // leave both keysDown_ and keysUp_ set while keys_ is already clear.
    if (down == keys_[i]) return;  // repeats and stray releases
    keys_[i] = down;
    axesDirty_ = true;
    (down ? keysDown_ : keysUp_)[i] = true;
}

void InputModule::OnText(const std::string& utf8) {
    // Text that would pass the limit is dropped whole, so a multi-byte character is not cut in the
    // middle.
    if (text_.size() + utf8.size() <= kMaxTextPerFrame) text_ += utf8;
}

void InputModule::OnMouseMove(Vector2 pos, bool fromTouch) {
    mouse_ = pos;
    // The mouse stands in for a finger only while the left button is held. Movement that itself
    // came from a touch is left out, or one finger would show up as two touches.
    if (mouseTouch_ && !fromTouch && mouseHeld_[0]) OnTouch(TouchSource::Mouse, 0, 0, TouchPhase::Moved, pos);
}

void InputModule::OnMouseButton(int b, bool down, bool fromTouch) {
    if (b < 0 || b >= kMouseButtons || mouseHeld_[b] == down) return;
    mouseHeld_[b] = down;
    (down ? mouseDown_ : mouseUp_)[b] = true;
    if (b == 0 && mouseTouch_ && !fromTouch)
        OnTouch(TouchSource::Mouse, 0, 0, down ? TouchPhase::Began : TouchPhase::Ended, mouse_);
}

// Adds up, since several wheel events can arrive in one frame; BeginFrame sets the sum back to
// zero.
void InputModule::OnMouseWheel(Vector2 d) { scroll_ += d; }

void InputModule::SetMouseActsAsTouch(bool on) {
    if (on == mouseTouch_) return;
    // Cancels a touch the mouse may still be holding, because later mouse events no longer reach
    // OnTouch to end it. With no such touch active, OnTouch ignores the call.
    if (!on) OnTouch(TouchSource::Mouse, 0, 0, TouchPhase::Canceled, mouse_);
    mouseTouch_ = on;
}

// ---------------------------------------------------------------- focus

void InputModule::releaseAll() {
    axesDirty_ = true;
    // Starts at 1 because valid() rejects key code 0. Going through OnKey gives each held key its
    // release edge.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (keys_[size_t(i)]) OnKey(KeyCode(i), false);
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[b]) {
            mouseHeld_[b] = false;
            mouseUp_[b] = true;
        }
    for (TouchRec& r : touchRecs_) {
        if (r.ended) continue;
        // A touch that began this frame still reports Began, and its cancel waits for the next
        // BeginFrame. One already waiting to end keeps its own end phase.
        if (r.t.phase == TouchPhase::Began) {
            r.pendingEnd = true;
            r.pendingPhase = TouchPhase::Canceled;
        } else if (!r.pendingEnd) {
            r.t.phase = TouchPhase::Canceled;
            r.ended = true;
        }
    }
    touchesDirty_ = true;
    for (Pad& p : pads_) {
        p.up |= p.held;
        p.held.reset();
        for (float& a : p.axes) a = 0;
    }
    // Injected buttons are let go like real ones, while injected axis values stay until they are
    // cleared. Zeroing the eased values stops axes at once instead of letting them glide back.
    injectedButtons_.clear();
    for (auto& [n, s] : axisStates_) s.smooth = 0;
    tiltDeg_ = 0;
}

void InputModule::OnFocus(bool focused) {
    // Releases that happen while another window has the focus may not be delivered here, so
    // everything held is let go now or it would stay stuck down.
    if (!focused) releaseAll();
    // The window may have told the components already; tell them once.
    if (rt_.app().focused != focused) rt_.BroadcastApplicationFocus(focused);
}

// ---------------------------------------------------------------- touches

InputModule::TouchRec* InputModule::findActive(TouchSource src, int64_t device, int64_t finger) {
    // Records that are ending are passed over, so the same finger can come down again in the same
    // frame and get a record of its own.
    for (TouchRec& r : touchRecs_)
        if (!r.ended && !r.pendingEnd && r.src == src && r.device == device && r.finger == finger) return &r;
    return nullptr;
}

int InputModule::freeFingerId() const {
    // Picks the lowest number not in use: with 0 and 2 taken it returns 1. Touches that ended this
    // frame still count as taken, so one frame does not show two touches under one number given
    // out here.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const TouchRec& r : touchRecs_) used = used || r.t.fingerId == id;
        if (!used) return id;
    }
}

void InputModule::OnTouch(TouchSource src, int64_t device, int64_t finger, TouchPhase phase, Vector2 pos) {
    touchesDirty_ = true;
    TouchRec* r = findActive(src, device, finger);
    switch (phase) {
        case TouchPhase::Began: {
            if (r) {  // a second "began" for a finger that is down: it moved there
                OnTouch(src, device, finger, TouchPhase::Moved, pos);
                return;
            }
            TouchRec n;
            n.src = src;
            n.device = device;
            n.finger = finger;
            // Injected touches keep the number the caller chose, so a test can find its finger
            // again; device fingers get a small free number in place of their SDL id.
            n.t.fingerId = src == TouchSource::Injected ? int(finger) : freeFingerId();
            n.t.position = pos;
            n.t.phase = TouchPhase::Began;
            n.frameStart = pos;
            double now = rt_.time().realtimeSinceStartup;
            // The time runs from the end of the last touch to the start of this one. If a tap
            // ended at 1.00 s, a touch at 1.30 s within 40 pixels gets tapCount 2, while one at
            // 1.40 s starts again at 1. The far negative initial time keeps the very first touch
            // at 1.
            bool again = now - lastTap_.at <= kTapSeconds && Vector2::Distance(pos, lastTap_.pos) <= kTapPixels;
            n.t.tapCount = again ? lastTap_.count + 1 : 1;
            touchRecs_.push_back(n);
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A move for a finger that is not down is ignored. Stationary is not taken from
            // events, since BeginFrame sets it.
            if (!r || phase == TouchPhase::Stationary) return;
            r->t.position = pos;
            r->t.deltaPosition = pos - r->frameStart;
            // Began outranks Moved for the rest of the frame, or a touch that moves right away
            // would hide its start from the game.
            if (r->t.phase != TouchPhase::Began) r->t.phase = TouchPhase::Moved;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!r) return;
            r->t.position = pos;
            r->t.deltaPosition = pos - r->frameStart;
            // Only a touch that really ended can start or continue a multi-tap; a canceled one
            // leaves the last tap as it was.
            if (phase == TouchPhase::Ended) lastTap_ = {pos, rt_.time().realtimeSinceStartup, r->t.tapCount};
            if (r->t.phase == TouchPhase::Began) {
                r->pendingEnd = true;  // report Began now, the end next frame
                r->pendingPhase = phase;
            } else {
                r->t.phase = phase;
                r->ended = true;
            }
            return;
    }
}

// The list is rebuilt only after a change. The returned reference points at a shared buffer, so
// its contents change when a later call rebuilds it.
const std::vector<Touch>& InputModule::touches() {
    if (touchesDirty_) {
        touchView_.clear();
        for (const TouchRec& r : touchRecs_) touchView_.push_back(r.t);
        touchesDirty_ = false;
    }
    return touchView_;
}

// ---------------------------------------------------------------- gamepads

int InputModule::OnPadConnected(int instance, void* handle, const std::string& name, bool hasAccel) {
    Pad p;
    p.instance = instance;
    p.handle = handle;
    p.name = name;
    p.hasAccel = hasAccel;
    // The returned slot is an index into pads_ and holds until BeginFrame drops a disconnected
    // pad.
    pads_.push_back(std::move(p));
    axesDirty_ = true;
    Debug::Log("Input: gamepad connected: " + name);
    return int(pads_.size()) - 1;
}

void InputModule::OnPadRemoved(int slot) {
    if (slot < 0 || slot >= int(pads_.size()) || !pads_[size_t(slot)].connected) return;
    Pad& p = pads_[size_t(slot)];
    // The entry stays in pads_ for the rest of the frame and ensureAxes still reads it, so held
    // buttons become release edges and the axes are zeroed to stop a pushed stick from steering
    // on.
    p.up |= p.held;  // the buttons it held are released this frame
    p.held.reset();
    for (float& a : p.axes) a = 0;
    p.connected = false;
    p.accelValid = false;
    axesDirty_ = true;
    if (p.handle) detail::SdlGamepadClose(p.handle);
    // Cleared so that the destructor does not close the handle a second time.
    p.handle = nullptr;
    Debug::Log("Input: gamepad disconnected: " + p.name);
}

int InputModule::SlotOfInstance(int instance) const {
    // Injected pads all carry instance -1; the check on instance keeps a lookup of -1 from
    // matching one of them.
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].connected && pads_[i].instance == instance && instance >= 0) return int(i);
    return -1;
}

int InputModule::InjectedPadSlot(int pad, bool create) {
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].connected && pads_[i].instance < 0 && pads_[i].injectedId == pad) return int(i);
    if (!create) return -1;
    int s = OnPadConnected(-1, nullptr, "Injected pad " + std::to_string(pad), false);
    pads_[size_t(s)].injectedId = pad;
    return s;
}

void InputModule::OnPadAxis(int slot, GamepadAxis a, float value) {
    if (slot < 0 || slot >= int(pads_.size()) || int(a) < 0 || int(a) >= kGamepadAxisCount) return;
    // A NaN would pass through the clamp and spoil the easing, so it reads as centred. Triggers
    // run from 0 to 1, sticks from -1 to 1.
    if (!std::isfinite(value)) value = 0;
    bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    pads_[size_t(slot)].axes[int(a)] = Mathf::Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    axesDirty_ = true;
}

void InputModule::OnPadButton(int slot, GamepadButton b, bool down) {
    if (slot < 0 || slot >= int(pads_.size()) || int(b) < 0 || int(b) >= kGamepadButtonCount) return;
    Pad& p = pads_[size_t(slot)];
    size_t i = size_t(b);
    if (p.held[i] == down) return;
    p.held[i] = down;
    (down ? p.down : p.up)[i] = true;
    axesDirty_ = true;
}

void InputModule::OnPadAcceleration(int slot, Vector3 g) {
    if (slot < 0 || slot >= int(pads_.size())) return;
    // A bad sample is dropped and the last good one stays in force.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;
    pads_[size_t(slot)].accel = g;
    pads_[size_t(slot)].accelValid = true;
}

const InputModule::Pad* InputModule::connectedPad(int index) const {
    if (index < 0) return nullptr;
    // The index counts connected pads only, because the decrement is not reached for the others.
    // If slot 0 has just been removed, index 0 means slot 1. This makes it a different number from
    // the slot the On... handlers take.
    for (const Pad& p : pads_)
        if (p.connected && index-- == 0) return &p;
    return nullptr;
}

int InputModule::gamepadCount() const {
    int n = 0;
    for (const Pad& p : pads_) n += p.connected ? 1 : 0;
    return n;
}

float InputModule::gamepadAxis(int pad, GamepadAxis a) const {
    const Pad* p = connectedPad(pad);
    return p && int(a) >= 0 && int(a) < kGamepadAxisCount ? p->axes[int(a)] : 0.0f;
}
bool InputModule::gamepadButton(int pad, GamepadButton b) const {
    const Pad* p = connectedPad(pad);
    return p && int(b) >= 0 && int(b) < kGamepadButtonCount && p->held[size_t(b)];
}
bool InputModule::gamepadButtonDown(int pad, GamepadButton b) const {
    const Pad* p = connectedPad(pad);
    return p && int(b) >= 0 && int(b) < kGamepadButtonCount && p->down[size_t(b)];
}
bool InputModule::gamepadButtonUp(int pad, GamepadButton b) const {
    const Pad* p = connectedPad(pad);
    return p && int(b) >= 0 && int(b) < kGamepadButtonCount && p->up[size_t(b)];
}
std::string InputModule::gamepadName(int pad) const {
    const Pad* p = connectedPad(pad);
    return p ? p->name : std::string();
}

// ---------------------------------------------------------------- named axes

void InputModule::ensureAxes() {
    // Once per frame the eased values take a time step. Events arriving after that
    // (the pump running late, a test feeding events by hand) still update the raw
    // values and edges at once; the easing catches up next frame.
    long frame = rt_.time().frameCount;
    bool newFrame = axesFrame_ != frame;
    if (!newFrame && !axesDirty_) return;
    axesFrame_ = frame;
    axesDirty_ = false;
    // Unscaled time keeps the easing independent of the game's time scale, and the lower bound
    // stops a negative step from moving values away from their target.
    float dt = std::max(0.0f, rt_.time().unscaledDeltaTime);

    for (const auto& [name, b] : bindings_.all()) {
        // Creates the state on first use. Entries whose binding is later removed stay in the map,
        // which is why readers also check bindings_.Find.
        AxisState& s = axisStates_[name];
        // Taken once per frame, so that recomputing after late events still compares with the
        // previous frame and a down edge already shown is not lost.
        if (newFrame) s.heldBefore = s.held;

        bool pos = false, neg = false, edgeDown = false, edgeUp = false;
        for (KeyCode k : b.positive) {
            pos = pos || key(k);
            edgeDown = edgeDown || keyDown(k);
            edgeUp = edgeUp || keyUp(k);
        }
        for (KeyCode k : b.negative) {
            neg = neg || key(k);
            edgeDown = edgeDown || keyDown(k);
            edgeUp = edgeUp || keyUp(k);
        }
        float analog = 0;
        bool axisPressed = false;
        // All pads feed the same axis: their buttons are combined, and of the stick values the one
        // furthest from zero wins.
        for (const Pad& p : pads_) {
            for (GamepadButton pb : b.padPositive) {
                pos = pos || p.held[size_t(pb)];
                edgeDown = edgeDown || p.down[size_t(pb)];
                edgeUp = edgeUp || p.up[size_t(pb)];
            }
            for (GamepadButton pb : b.padNegative) {
                neg = neg || p.held[size_t(pb)];
                edgeDown = edgeDown || p.down[size_t(pb)];
                edgeUp = edgeUp || p.up[size_t(pb)];
            }
            for (const InputBinding::PadAxis& pa : b.padAxes) {
                float v = p.axes[int(pa.axis)] * pa.scale;
                // Tested on the scaled value before the dead zone, and only on the positive side.
                // A binding with scale -1 is thus pressed by pushing the stick to the negative
                // side.
                axisPressed = axisPressed || v > 0.5f;
                float m = std::fabs(v);
                // Rescale past the dead zone so a full push still reads 1.
                m = m <= b.deadZone ? 0.0f : std::min(1.0f, (m - b.deadZone) / (1.0f - b.deadZone));
                float sv = v < 0 ? -m : m;
                if (std::fabs(sv) > std::fabs(analog)) analog = sv;
            }
        }
        // Opposite keys held together cancel out to 0, and the eased value then falls back at the
        // gravity rate.
        float digital = float(pos) - float(neg);
        if (newFrame && digital != 0) {
            // With snap, a value of -0.8 when the positive key goes down restarts from 0; without
            // it, the value first has to climb back through the negative side.
            if (b.snap && s.smooth * digital < 0) s.smooth = 0;
            // At a sensitivity of 3 and a 0.02 s frame the step is 0.06, so a held key reaches 1
            // in 17 frames.
            s.smooth = moveTowards(s.smooth, digital, b.sensitivity * dt);
        } else if (newFrame) {
            s.smooth = moveTowards(s.smooth, 0, b.gravity * dt);
        }
        // A held key gives a full 1 or -1, so the stick decides the raw value only when the keys
        // give 0. The eased value below goes to whichever is larger, so a pushed stick can lead
        // while a key is still easing in.
        s.raw = std::fabs(analog) > std::fabs(digital) ? analog : digital;
        s.value = std::fabs(analog) > std::fabs(s.smooth) ? analog : s.smooth;
        // An injected axis replaces both values without easing, but does not affect held, down or
        // up.
        if (auto it = injectedAxes_.find(name); it != injectedAxes_.end()) s.raw = s.value = it->second;

        bool held = pos || neg || axisPressed;
        if (auto it = injectedButtons_.find(name); it != injectedButtons_.end()) held = held || it->second;
        // A second bound key joining (or leaving) a held button is no new edge; a tap
        // inside one frame shows both edges.
        s.down = !s.heldBefore && (held || edgeDown);
        // For a tap inside one frame, held is already false but edgeDown and edgeUp are both set,
        // so down and up both read true.
        s.up = !held && (s.heldBefore || edgeUp);
        s.held = held;
    }
    if (!newFrame) return;

    // The keyboard stands in for a tilted phone: the steering leans it smoothly.
    float steer = 0;
    // Uses the raw value because the tilt has its own easing. A full push at 0.02 s per frame
    // leans 3.2 degrees a frame and reaches 40 in 13 frames.
    if (auto it = axisStates_.find("Horizontal"); it != axisStates_.end()) steer = it->second.raw;
    tiltDeg_ = moveTowards(tiltDeg_, Mathf::Clamp(steer, -1.0f, 1.0f) * kMaxKeyTiltDeg, kKeyTiltSpeedDeg * dt);
}

// Brings the axes up to date before each named read. An unknown name returns null, which the
// callers turn into 0 or false, and is reported once per name so that a read in every frame does
// not flood the log.
const InputModule::AxisState* InputModule::axisState(const std::string& name) {
    ensureAxes();
    if (!bindings_.Find(name)) {
        if (!reportedUnknown_[name]) {
            reportedUnknown_[name] = true;
            Debug::LogWarning("Input: no axis or button named '" + name + "'");
        }
        return nullptr;
    }
    static const AxisState kIdle;  // bound since this frame's update: reads as idle
    auto it = axisStates_.find(name);
    return it != axisStates_.end() ? &it->second : &kIdle;
}

float InputModule::axis(const std::string& name) {
    const AxisState* s = axisState(name);
    return s ? s->value : 0.0f;
}
float InputModule::axisRaw(const std::string& name) {
    const AxisState* s = axisState(name);
    return s ? s->raw : 0.0f;
}
bool InputModule::button(const std::string& name) {
    const AxisState* s = axisState(name);
    return s && s->held;
}
bool InputModule::buttonDown(const std::string& name) {
    const AxisState* s = axisState(name);
    return s && s->down;
}
bool InputModule::buttonUp(const std::string& name) {
    const AxisState* s = axisState(name);
    return s && s->up;
}

bool InputModule::backKeyDown() {
    // Escape and the pad's Back button are tested directly, so remapping or removing the "Back"
    // binding cannot take them away; the binding can only add further controls.
    if (keyDown(KeyCode::Escape)) return true;
    for (const Pad& p : pads_)
        if (p.down[size_t(GamepadButton::Back)]) return true;
    ensureAxes();
    auto it = axisStates_.find("Back");
    return it != axisStates_.end() && bindings_.Find("Back") && it->second.down;
}

void InputModule::SetInjectedAxis(const std::string& name, const float* value) {
    axesDirty_ = true;
    // A value that is null or not finite clears the override and gives the axis back to its bound
    // controls.
    if (value && std::isfinite(*value)) injectedAxes_[name] = Mathf::Clamp(*value, -1.0f, 1.0f);
    else injectedAxes_.erase(name);
}

void InputModule::SetInjectedButton(const std::string& name, bool down) {
    axesDirty_ = true;
    if (down) injectedButtons_[name] = true;
    else injectedButtons_.erase(name);
}

// ---------------------------------------------------------------- acceleration

Vector3 InputModule::acceleration() {
    // An injected vector comes first, then the first connected pad that has delivered a sample,
    // then the keyboard tilt. At a 40 degree lean to the right the tilt gives about (0.64, 0,
    // -0.77), which keeps a length of 1 g.
    if (accelInjected_) return accelOverride_;
    for (const Pad& p : pads_)
        if (p.connected && p.hasAccel && p.accelValid) return p.accel;
    ensureAxes();
    float r = tiltDeg_ * Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, -std::cos(r)};
}

void InputModule::SetInjectedAcceleration(const Vector3* a) {
    // Null or a vector with a part that is not finite turns the override off, and acceleration()
    // goes back to the pads or the keyboard tilt.
    accelInjected_ = a && std::isfinite(a->x) && std::isfinite(a->y) && std::isfinite(a->z);
    if (accelInjected_) accelOverride_ = *a;
}

// ---------------------------------------------------------------- bindings

void InputModule::LoadBindings() {
    Prefs& prefs = rt_.prefs();
    // The defaults go in first, so that both early returns below leave a usable set.
    bindings_ = InputBindings::Defaults();
    if (!prefs.HasKey(kBindingsPref)) return;
    std::string err;
    auto saved = InputBindings::FromJson(prefs.GetString(kBindingsPref), &err);
    if (!saved) {
        Debug::LogWarning("Input: the saved key bindings are unreadable (" + err + "); using the defaults");
        return;
    }
    // Saved names replace the defaults; names added since the save keep their defaults.
    for (const std::string& n : saved->names()) bindings_.Set(n, *saved->Find(n));
}

void InputModule::SetBindings(const InputBindings& b) {
    bindings_ = b;
    // Makes a read later in this frame use the new controls instead of the values already worked
    // out.
    axesDirty_ = true;
    Prefs& prefs = rt_.prefs();
    prefs.SetString(kBindingsPref, b.ToJson());
    prefs.Save();
}

void InputModule::ResetBindings() {
    bindings_ = InputBindings::Defaults();
    axesDirty_ = true;
    Prefs& prefs = rt_.prefs();
    // The saved entry is deleted rather than overwritten with the defaults, so the next
    // LoadBindings finds no key and takes the defaults in force then.
    prefs.DeleteKey(kBindingsPref);
    prefs.Save();
}

}  // namespace sp
