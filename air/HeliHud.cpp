/*
 * Shows the flight read-outs and two on-screen sticks, and turns touches into stick values. Update
 * ties fingers to the sticks and writes their values into the HeliInput that device() finds, and
 * OnGUI later draws knobs from the same left_ and right_. The code serves either a helicopter or
 * the light copter, and the helicopter wins when both are set. Touches count y upward from the
 * bottom of the screen while GUI rectangles count it downward, so drawing flips y and the finger
 * maths does not.
 */
#include "air/HeliHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "air/CopterPhysique.h"
#include "air/HeliInput.h"
#include "air/HelicopterController.h"
#include "core/Config.h"
#include "core/TouchLayout.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"

namespace sp {

namespace {

// Font sizes are given in design pixels and follow the screen's height: size 20 at a height ratio
// of 1.5 becomes 30.
GUIStyle style(int size, TextAnchor a, const Color& back = Color::clear()) {
    GUIStyle st;
    st.fontSize = Mathf::RoundToInt(float(size) * Config::HeightRatio);
    st.alignment = a;
    st.normal.textColor = Color(1, 1, 1, 1);
    st.normal.backgroundColor = back;
    return st;
}

const char* engineText(int s) {
    switch (s) {
        case HelicopterController::Engine_OFF: return "ENGINE OFF";
        case HelicopterController::Engine_STOP: return "ENGINE STOPPING";
        case HelicopterController::Engine_IDLEGROUND: return "IDLE";
        case HelicopterController::Engine_START: return "STARTING";
        case HelicopterController::Engine_READY: return "READY";
        case HelicopterController::Engine_MAX: return "HOVER POWER";
        default: return "";
    }
}

}  // namespace

Rect HeliHud::readoutRect() {
    // Top left, under the coin box (placed on the canvas, which scales with the screen's
    // height): the top right belongs to the mission's goal and score lines.
    const float wr = Config::WidthRatio, hr = Config::HeightRatio;
    // The larger factor wins, so on a screen 960 pixels high the box starts at least 62 * 2 = 124
    // pixels down.
    const float ui = std::max(hr, float(Screen::height()) / 480.0f);
    return Rect(10 * wr, 62 * ui, 270 * wr, 54 * hr);
}

float HeliHud::radius() const { return StickRadius * Config::HeightRatio; }
// Adding the radius to the margin keeps the whole circle on screen. With both ratios at 1 the
// centre is (120, 110), which leaves 40 pixels free at the side and 30 below.
Vector2 HeliHud::leftCentre() const {
    const float r = radius();
    return Vector2(r + 40 * Config::WidthRatio, r + 30 * Config::HeightRatio);
}
Vector2 HeliHud::rightCentre() const {
    const float r = radius();
    return Vector2(float(Screen::width()) - r - 40 * Config::WidthRatio, r + 30 * Config::HeightRatio);
}

// Each axis is clamped by itself, so a corner gives (1, 1) rather than a vector of length 1. With
// a radius of 80, a finger 40 right of the centre and 120 above it gives (0.5, 1).
Vector2 HeliHud::StickValue(const Vector2& c, const Vector2& p) const {
    const float r = radius();
    // A height ratio of zero makes the radius zero, and the division below would then give
    // infinite or NaN values.
    if (r <= 0) return Vector2::zero();
    return Vector2(Mathf::Clamp((p.x - c.x) / r, -1.0f, 1.0f), Mathf::Clamp((p.y - c.y) / r, -1.0f, 1.0f));
}

// Looked up on every call, so a changed heli or copter takes effect at once. The result can be
// null, and callers must check it.
HeliInput* HeliHud::device() const {
    if (HelicopterController* h = heli.get()) return h->GetComponent<HeliInput>();
    CopterPhysique* c = copter.get();
    return c ? c->GetComponent<HeliInput>() : nullptr;
}

std::string HeliHud::copterLine() const {
    const CopterPhysique* c = copter.get();
    if (!c) return "";
    const Rigidbody* rb = c->GetComponent<Rigidbody>();
    // A missing or kinematic body reads as speed 0. The factor 3.6 turns m/s into km/h, so 10 m/s
    // shows as 36.
    const float speed = rb && !rb->isKinematic() ? rb->velocity().magnitude() * 3.6f : 0;  // km/h
    float height = 0;
    // A landed copter skips the ray and shows height 0.
    if (c->Atterissage != 1) {
        RaycastHit hit;
        // The ray starts half a metre above the pivot so that a pivot resting on the surface still
        // finds it. That half metre comes off again: a hit at 12.5 reads as 12, and no hit within
        // 300 reads as 300.
        const Vector3 from = c->transform()->position() + Vector3::up() * 0.5f;
        height = Physics::Raycast(from, Vector3::down(), hit, 300, (1 << 4) | (1 << 9) | (1 << 11),
                                  QueryTriggerInteraction::Ignore)
                     ? hit.distance - 0.5f
                     : 300;
    }
    char line[160];
    // A pivot slightly below the surface would give a negative height, hence the floor at 0.
    // Falling takes precedence over landed in the state text.
    std::snprintf(line, sizeof line, "ALT %3.0f m   SPEED %3.0f km/h\n%s", double(std::max(0.0f, height)),
                  double(speed), c->gravityOn ? "FALLING" : (c->Atterissage == 1 ? "LANDED" : "FLYING"));
    return line;
}

void HeliHud::OnDisable() {
    // Update stops writing while this is disabled, and the device would go on adding the last
    // stick values, so they are zeroed here.
    if (HeliInput* in = device()) in->touchAltitude = in->touchTurn = in->touchForward = in->touchStrafe = 0;
    // Forgetting the fingers leaves both sticks free, even if a finger lifts while Update is not
    // running.
    leftFinger_ = rightFinger_ = -1;
}

void HeliHud::Update() {
    bool leftSeen = false, rightSeen = false;
    // A touch may begin a little outside the circle and still take the stick: 128 pixels from the
    // centre for a radius of 80.
    const float grab = radius() * 1.6f;
    for (const Touch& t : Input::touches()) {
        const bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began) {
            // A stick takes a finger only as the touch begins and while it has none. After that
            // the finger keeps the stick however far it slides, and StickValue limits the result.
            if (leftFinger_ < 0 && (t.position - leftCentre()).magnitude() < grab) leftFinger_ = t.fingerId;
            else if (rightFinger_ < 0 && (t.position - rightCentre()).magnitude() < grab) rightFinger_ = t.fingerId;
        }
        if (t.fingerId == leftFinger_) {
            // Lifting leaves leftSeen false, so the stick returns to zero in this same frame.
            if (up) leftFinger_ = -1;
            else {
                left_ = StickValue(leftCentre(), t.position);
                leftSeen = true;
            }
        } else if (t.fingerId == rightFinger_) {
            if (up) rightFinger_ = -1;
            else {
                right_ = StickValue(rightCentre(), t.position);
                rightSeen = true;
            }
        }
    }
    if (!leftSeen) left_ = Vector2::zero();
    if (!rightSeen) right_ = Vector2::zero();
    // Written every frame, zeros included, because the device adds these values without clearing
    // them.
    if (HeliInput* in = device()) {
        in->touchTurn = left_.x;
        in->touchAltitude = left_.y;
        in->touchStrafe = right_.x;
        in->touchForward = right_.y;
    }
}

void HeliHud::OnGUI() {
    HelicopterController* h = heli.get();
    CopterPhysique* cp = copter.get();
    // From here on at least one of h and cp is set, which the later uses of cp without h rely on.
    if ((!h && !cp) || (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady)) return;
    const float wr = Config::WidthRatio, hr = Config::HeightRatio;
    const float sw = float(Screen::width()), sh = float(Screen::height());

    // Read-outs, top left under the coins.
    std::string line;
    if (h) {
        char buf[160];
        const float speed = h->body() ? h->body()->velocity().magnitude() * 3.6f : 0;  // km/h
        std::snprintf(buf, sizeof buf, "ALT %3.0f m   SPEED %3.0f km/h\n%s",
                      double(h->IsOnGround ? 0 : h->GroundDistance), double(speed),
                      h->IsCrashing ? "CRASHED" : engineText(h->EngineStatus));
        line = buf;
    } else {
        line = copterLine();
    }
    GUI::Box(readoutRect(), line, style(17, TextAnchor::MiddleCenter, Color(0.04f, 0.06f, 0.10f, 0.7f)));

    // The two sticks, drawn where the thumbs go (GUI rects are y down).
    const float r = radius();
    auto stick = [&](const Vector2& c, const Vector2& v, const char* label) {
        // Flips y: on a screen 480 high, a centre 110 from the bottom with radius 80 puts the top
        // edge at 480 - 110 - 80 = 290.
        const Rect base(c.x - r, sh - c.y - r, 2 * r, 2 * r);
        GUI::Box(base, "", style(12, TextAnchor::MiddleCenter, Color(1, 1, 1, 0.12f)));
        const float k = r * 0.4f;
        // At full deflection the knob's centre lies on the circle's edge. Pushing up raises v.y
        // and so lowers the GUI y.
        const Rect knob(c.x + v.x * r - k, sh - (c.y + v.y * r) - k, 2 * k, 2 * k);
        GUI::Box(knob, "", style(12, TextAnchor::MiddleCenter, Color(1, 1, 1, 0.35f)));
        GUI::Label(Rect(base.x, base.y - 24 * hr, base.width, 22 * hr), label, style(13, TextAnchor::MiddleCenter));
    };
    // On a touch screen, or with a touch layout picked, like the car's pads.
    if (TouchLayout::Update()) {
        stick(leftCentre(), left_, "UP/DOWN  TURN");
        stick(rightCentre(), right_, "FORWARD  STRAFE");
    }

    // The button appears only after a crash or while the light copter is falling. It just sets a
    // flag, which HeliInput acts on and clears in its own update.
    if (h ? h->IsCrashing : cp->gravityOn) {
        if (GUI::Button(Rect(sw * 0.5f - 70 * wr, sh - 70 * hr, 140 * wr, 50 * hr), h ? "REPAIR" : "TO THE PAD",
                        style(20, TextAnchor::MiddleCenter, Color(0.75f, 0.2f, 0.15f, 0.9f))))
            if (HeliInput* in = device()) in->touchRepair = true;
    }
}

}  // namespace sp
