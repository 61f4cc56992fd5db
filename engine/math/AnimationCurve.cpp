/*
 * Evaluates a curve through keyframes by cubic Hermite interpolation and offers ways to edit and
 * build such curves. Lookups use binary search, so keys must stay sorted by time: the constructors
 * sort, and AddKey inserts in place. Code that changes key times directly has to call Sort before
 * the next Evaluate or AddKey.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace sp {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { Sort(); }

// Stable, so keys given with equal times keep their order.
void AnimationCurve::Sort() { std::stable_sort(keys.begin(), keys.end(), ByTime); }

int AnimationCurve::AddKey(const Keyframe& key) {
    // A NaN time would break the ordering that the binary searches depend on.
    if (!std::isfinite(key.time)) return -1;
    auto it = std::lower_bound(keys.begin(), keys.end(), key, ByTime);
    if (it != keys.end() && it->time == key.time) return -1;
    it = keys.insert(it, key);
    return int(it - keys.begin());
}

// Returns the key's new index, which may differ: with keys at 0, 1 and 2, moving index 0 to time
// 1.5 returns 1.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe old = keys[std::size_t(index)];
    keys.erase(keys.begin() + index);
    int r = AddKey(key);
    if (r < 0) AddKey(old);  // time taken: leave the curve as it was
    return r;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || !(t > keys.front().time)) return keys.front().value;  // NaN -> first value
    if (t >= keys.back().time) return keys.back().value;
    // First key strictly after t; t lies in [k0.time, k1.time).
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // The two early returns leave t between the first and last key times, so the search yields
    // neither begin nor end, and both neighbours exist.
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;  // stepped
    // Tangents are slopes per unit of time, hence the factor dt on them below. Between (0, 0) and
    // (2, 10) with zero tangents, t = 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length() || keys.size() < 2) return;
    std::size_t i = std::size_t(index);
    const Keyframe& a = keys[i == 0 ? 0 : i - 1];
    const Keyframe& b = keys[i + 1 < keys.size() ? i + 1 : i];
    float dt = b.time - a.time;
    float slope = dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
    float w = weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight);
    keys[i].inTangent = keys[i].outTangent = slope * (1.0f - w);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // With both facing tangents equal to this slope the Hermite formula reduces to a straight
    // line. The outer tangents are unused, as Evaluate clamps outside the keys.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

}  // namespace sp
