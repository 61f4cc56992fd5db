/*
 * Plays named clips of curves onto the animator's object and its children. Play picks a state and
 * a time and applies it at once; after that Advance moves the time, calls Sample to write the
 * curve values, and enters the next state when a clip that doesn't loop runs out. The current
 * state is held by name and looked up on each use, so adding or replacing states doesn't leave a
 * stale pointer behind. An empty or unknown name finds no clip, and the animator then stays idle.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace sp {

AnimatorClip& Animator::AddState(AnimatorClip clip) {
    // Written as a negation so that NaN is caught along with zero and negatives. Lengths must stay
    // above zero because normalizedTime, Advance and the looping fmod divide by them.
    if (!(clip.length > 0) || !std::isfinite(clip.length)) clip.length = 1e-3f;
    for (AnimatorClip& s : states_)
        if (s.name == clip.name) return s = std::move(clip);
    states_.push_back(std::move(clip));
    return states_.back();
}

const AnimatorClip* Animator::FindState(const std::string& name) const {
    for (const AnimatorClip& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

void Animator::Play(const std::string& name, float normalizedTime) {
    const AnimatorClip* s = FindState(name);
    if (!s) {
        // Remembers the names already reported, so a call repeated each frame logs one line per
        // name.
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string()) +
                              "': no state named '" + name + "'");
        }
        return;
    }
    current_ = name;
    float n = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    // A normalized time of 0.25 in a 2 second clip starts at 0.5 seconds. Values above 1 are kept:
    // a looping clip wraps them and others show their last frame.
    time_ = n * s->length;
    Sample();
}

void Animator::Replay() {
    if (!current_.empty()) Play(current_, 0);
}

// The objects keep the values last written; nothing is reset.
void Animator::Stop() { current_.clear(); }

float Animator::normalizedTime() const {
    const AnimatorClip* s = FindState(current_);
    return s ? time_ / s->length : 0.0f;
}

bool Animator::isPlaying() const {
    const AnimatorClip* s = FindState(current_);
    // A finished clip without loop reports false here although it is still the current state and
    // holds its last frame.
    return s && (s->loop || time_ < s->length);
}

void Animator::Advance(float dt) {
    const AnimatorClip* s = FindState(current_);
    if (!s) return;
    // These are copied out because the clip may be replaced or moved while Sample runs.
    const float length = s->length;
    const bool loop = s->loop;
    const std::string next = s->next;
    float step = dt * speed;
    if (!std::isfinite(step)) step = 0;
    // The next state is entered just on the step that crosses the end. A clip started with
    // Play(name, 1) is already there, so it holds and doesn't move on.
    bool wasRunning = time_ < length;
    time_ = std::max(0.0f, time_ + step);
    Sample();  // may run game code (SetActive): s is not used after this
    if (!loop && wasRunning && time_ >= length && !next.empty()) {
        // Time past the end is carried over so that chained clips don't drift. With length 1, time
        // 0.9 and a step of 0.3, over is 0.2; in a next clip of length 2 that is 0.1 normalized,
        // or 0.2 seconds.
        float over = time_ - length;
        if (const AnimatorClip* n = FindState(next)) Play(next, over / n->length);
        else Play(next);
    }
}

void Animator::Sample() {
    const AnimatorClip* s = FindState(current_);
    if (!s) return;
    // At time 2.5 a looping clip of length 1 is read at 0.5, while one without loop is read at
    // 1.0, its end.
    float t = s->loop ? std::fmod(time_, s->length) : std::min(time_, s->length);
    for (const AnimatorClip::Track& tr : s->tracks) {
        Transform* target = tr.path.empty() ? transform() : transform()->Find(tr.path);
        // A missing child or a curve value that isn't finite skips that track, and the others
        // still apply.
        if (!target) continue;
        float v = tr.curve.Evaluate(t);
        if (!std::isfinite(v)) continue;
        GameObject* go = target->gameObject();
        Vector3 sc = target->localScale();
        switch (tr.property) {
            case AnimatedProperty::ScaleX:
                sc.x = v;
                target->SetLocalScale(sc);
                break;
            case AnimatedProperty::ScaleY:
                sc.y = v;
                target->SetLocalScale(sc);
                break;
            case AnimatedProperty::ScaleZ:
                sc.z = v;
                target->SetLocalScale(sc);
                break;
            case AnimatedProperty::Scale: target->SetLocalScale({v, v, v}); break;
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ: {
                // Relies on PositionX, PositionY and PositionZ standing next to each other in the
                // enum, giving 0, 1 and 2. Depth has no place in anchoredPosition, so axis 2 goes
                // to the local position even on a RectTransform.
                int axis = int(tr.property) - int(AnimatedProperty::PositionX);
                auto* rt = go->GetComponent<RectTransform>();
                if (rt && axis < 2) {
                    rt->anchoredPosition[axis] = v;
                } else {
                    Vector3 p = target->localPosition();
                    p[axis] = v;
                    target->SetLocalPosition(p);
                }
                break;
            }
            case AnimatedProperty::RotationZ: {
                // The x and y angles are read back so that turning about z keeps them.
                Vector3 e = target->localEulerAngles();
                target->SetLocalRotation(Quaternion::Euler(e.x, e.y, v));
                break;
            }
            case AnimatedProperty::Alpha:
                if (auto* g = go->GetComponent<CanvasGroup>()) {
                    g->alpha = std::clamp(v, 0.0f, 1.0f);
                } else {
                    for (Graphic* gr : go->GetComponents<Graphic>()) gr->color.a = std::clamp(v, 0.0f, 1.0f);
                }
                break;
            case AnimatedProperty::Active:
                // The animator's own object is left out, so an Active track with an empty path has
                // no effect.
                if (go != gameObject()) go->SetActive(v >= 0.5f);
                break;
        }
    }
}

void Animator::OnEnable() {
    UIModule::GetOrCreate(runtime()).Register(this);
    // Enabling restarts the default state from its beginning. Without one, the state and time from
    // before OnDisable are still there and carry on.
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() {
    // Uses Of and not GetOrCreate, so disabling doesn't create a UI module just to unregister from
    // it.
    if (UIModule* m = UIModule::Of(runtime())) m->Unregister(this);
}

}  // namespace sp
