#pragma once
// One road of the traffic network: a centre line through its points (y kept, so the
// cars follow hills), driven in both directions, one lane each side of the line.
// Roads whose ends lie close together are joined: a car reaching an end carries on
// along one of the roads that start or end there, or turns round when there is none.
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace sp {

struct TrafficRoad {
    TrafficRoad() = default;
    explicit TrafficRoad(std::vector<Vector3> pts, bool isClosed = false) : points(std::move(pts)), closed(isClosed) {}

    std::vector<Vector3> points;
    bool closed = false;       // a loop: the last point joins the first
    float laneOffset = 1.8f;   // distance from the centre line to a lane's middle, m
    float speedLimit = 13.0f;  // cruise speed cap on this road, m/s

    // Distances along the centre line to each point (and to the closing point of a
    // loop); the traffic system fills it once so lookups are a binary search.
    void Prepare();
    float length() const;
    // Point of the centre line at distance s from the first point (clamped, or wrapped
    // on a loop).
    Vector3 PointAt(float s) const;
    // True when the road can carry a car: at least two points and some length.
    bool usable() const { return points.size() >= 2 && length() > 0.5f; }

private:
    std::vector<float> cumulative_;  // cumulative_[i] = distance to vertex i
    size_t preparedFor_ = 0;         // point count cumulative_ was made for
    bool preparedClosed_ = false;
    bool prepared() const { return preparedFor_ == points.size() && preparedClosed_ == closed && !points.empty(); }
};

}  // namespace sp
