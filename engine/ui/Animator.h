#pragma once
// Named animation states for interface elements (and simple transform animations):
// each state is a clip of curves over time on the object or a child found by path:
// scale, position (anchoredPosition for interface elements, else local position),
// rotation about z, alpha (the CanvasGroup's, else the graphics' colour alpha), or
// active. Play(name) starts a state from the beginning (or a normalised time);
// Replay() restarts the current one. A clip that does not loop holds its last frame,
// or moves on to `next`. Animators advance after Update, by scaled time times speed
// (or unscaled time with useUnscaledTime, for menus shown while the game is paused).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace sp {

enum class AnimatedProperty {
    ScaleX,
    ScaleY,
    ScaleZ,
    Scale,
    PositionX,
    PositionY,
    PositionZ,
    RotationZ,
    Alpha,
    Active
};

struct AnimatorClip {
    struct Track {
        std::string path;  // "" the animator's object, else a child path "a/b"
        AnimatedProperty property = AnimatedProperty::Scale;
        AnimationCurve curve;
    };
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::string next;  // state entered when a non-looping clip ends ("" holds)
    std::vector<Track> tracks;

    AnimatorClip() = default;
    AnimatorClip(std::string n, float len, bool looping = false) : name(std::move(n)), length(len), loop(looping) {}
    AnimatorClip& Add(AnimatedProperty p, AnimationCurve c, std::string path = {}) {
        tracks.push_back({std::move(path), p, std::move(c)});
        return *this;
    }
};

class Animator : public Component {
public:
    float speed = 1.0f;
    bool useUnscaledTime = false;
    // Played whenever the animator is enabled; "" plays nothing.
    std::string defaultState;

    AnimatorClip& AddState(AnimatorClip clip);
    bool HasState(const std::string& name) const;
    const AnimatorClip* FindState(const std::string& name) const;

    // Unknown names log a warning once and change nothing.
    void Play(const std::string& name, float normalizedTime = 0.0f);
    void Replay();
    void Stop();

    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return !current_.empty() && current_ == name; }
    // Time in the state over its length: 0 at the start, 1 at the end (keeps growing
    // while a looping clip repeats).
    float normalizedTime() const;
    bool isPlaying() const;

    // Advances and applies the current state (called by the UI module every frame).
    void Advance(float dt);
    // Applies the current state at its current time.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<AnimatorClip> states_;
    std::string current_;
    float time_ = 0;
    std::vector<std::string> warned_;
};

}  // namespace sp
