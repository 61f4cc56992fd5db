#pragma once
// Centre lines of roads, rivers and drift tracks. A path is authored as a polygon of
// corner points, each with the radius of the arc that rounds it off, so every bend has
// a known radius: straight, arc, straight, arc... PathShape turns that polygon into a
// dense polyline (a sample every few metres) with tangents and curvature.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace sp {

struct PathPoint {
    float x = 0, z = 0;
    float radius = 0;        // arc that rounds this corner off (ignored at the ends of open paths)
    std::optional<float> y;  // pinned height; unpinned points take theirs from the ground
};

struct PathSample {
    Vector3 position;     // y filled in once the path has its height profile
    Vector3 tangent;      // horizontal, unit, in the direction of travel
    float s = 0;          // metres along the path from its first sample
    float curvature = 0;  // 1 / radius; > 0 bends to the right (clockwise seen from above)
    int corner = -1;      // index of the corner whose arc this sample is on, else -1
};

struct PathCorner {
    int index = 0;     // polygon point
    float radius = 0;  // as built (smaller than asked when the legs were too short)
    float askedRadius = 0;
    float turnDegrees = 0;  // signed, > 0 to the right
    float sStart = 0, sEnd = 0;
};

class PathShape {
public:
    // Samples the rounded polygon every `step` metres (and at each arc's ends).
    // For a closed path the last sample stops short of the first one.
    static std::vector<PathSample> Sample(const std::vector<PathPoint>& points, bool closed, float step,
                                          std::vector<PathCorner>* corners = nullptr,
                                          std::vector<std::string>* warnings = nullptr);

    static float Length(const std::vector<PathSample>& s, bool closed);
    // Position and tangent at `s` metres along (wrapped for closed paths, clamped otherwise).
    static PathSample At(const std::vector<PathSample>& samples, bool closed, float s);
    // Nearest sample index to a point, horizontally; distance out.
    static int Nearest(const std::vector<PathSample>& samples, const Vector3& p, float* distance = nullptr);
    // Horizontal distance from p to the polyline (segments, not just samples).
    static float DistanceTo(const std::vector<PathSample>& samples, bool closed, const Vector3& p,
                            float* heightOnPath = nullptr, float* sOnPath = nullptr);
    // The sample list's right-hand normal at i (horizontal).
    static Vector3 Right(const PathSample& s) { return Vector3(s.tangent.z, 0, -s.tangent.x); }
};

}  // namespace sp
