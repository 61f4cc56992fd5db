#pragma once
// A 1D curve through keyframes, evaluated with cubic Hermite segments using each key's
// tangents (slopes, value per unit time). Outside the keyed range the end values hold.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace sp {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key; an infinite slope makes the segment a step

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    // Kept sorted by time: use AddKey/MoveKey, or call Sort() after editing directly.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);
    explicit AnimationCurve(std::vector<Keyframe> k);

    // Inserts in time order and returns the index, or -1 if a key already has this time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` (re-sorting); returns its new index, -1 on a bad index or taken time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void Sort();
    int length() const { return int(keys.size()); }
    const Keyframe& operator[](int i) const { return keys[std::size_t(i)]; }

    // 0 for no key, the value for one key, end values outside the range.
    float Evaluate(float t) const;
    // Sets the key's in and out tangent to the mean slope of its neighbours, scaled by
    // (1 - weight) towards flat (weight 0 = full slope, 1 = flat).
    void SmoothTangents(int index, float weight);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: the classic smooth-step ease.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace sp
