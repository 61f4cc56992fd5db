/*
 * Measures a road as a chain of straight segments and turns a distance into a point on it. Prepare
 * stores the running distance at each vertex, and length and PointAt read that table. When the
 * point count or the closed flag has changed since, both work the distances out afresh instead.
 * Moving a point without changing the count goes unnoticed, so Prepare must be called again after
 * that.
 */
#include "platform/traffic/TrafficRoad.h"

#include <algorithm>
#include <cmath>

namespace sp {

namespace {

bool loops(const TrafficRoad& r) { return r.closed && r.points.size() > 2; }

}  // namespace

void TrafficRoad::Prepare() {
    cumulative_.clear();
    preparedFor_ = points.size();
    preparedClosed_ = closed;
    if (points.empty()) return;
    cumulative_.push_back(0);
    for (size_t i = 1; i < points.size(); ++i)
        cumulative_.push_back(cumulative_.back() + Vector3::Distance(points[i - 1], points[i]));
    // A loop gets one entry more than it has points: vertices at 0, 10 and 30 m on a line give 0,
    // 10, 30 and, closed, 60.
    if (loops(*this)) cumulative_.push_back(cumulative_.back() + Vector3::Distance(points.back(), points.front()));
}

float TrafficRoad::length() const {
    if (prepared()) return cumulative_.back();
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (loops(*this)) total += Vector3::Distance(points.back(), points.front());
    return total;
}

Vector3 TrafficRoad::PointAt(float s) const {
    if (points.empty()) return Vector3::zero();
    if (points.size() == 1) return points[0];
    if (!prepared()) {
        // The table cannot be filled in a const method, so a prepared copy answers.
        TrafficRoad copy = *this;
        copy.Prepare();
        return copy.PointAt(s);
    }
    float len = cumulative_.back();
    if (len <= 0) return points[0];
    if (loops(*this)) {
        // fmod keeps the sign, so -5 on a 60 m loop stays -5 and becomes 55 below.
        s = std::fmod(s, len);
        if (s < 0) s += len;
    } else {
        s = std::clamp(s, 0.0f, len);
    }
    // Segment i runs from vertex i to vertex i + 1 (the first again for a loop's last).
    size_t i = size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), s) - cumulative_.begin());
    // upper_bound finds the first vertex beyond s, so the segment starts one earlier: with 0, 10,
    // 30 and s = 12 it gives 2, hence segment 1.
    i = i == 0 ? 0 : i - 1;
    // At s = len no vertex lies beyond, so the index is pulled back to the last segment.
    if (i >= cumulative_.size() - 1) i = cumulative_.size() - 2;
    const Vector3& a = points[i];
    const Vector3& b = points[(i + 1) % points.size()];
    float d = cumulative_[i + 1] - cumulative_[i];
    // Two equal points in a row make a segment without length, which would divide by zero below.
    if (d <= 0) return a;
    return Vector3::Lerp(a, b, (s - cumulative_[i]) / d);
}

}  // namespace sp
