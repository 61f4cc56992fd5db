/*
 * Turns a sampled centre line into things placed along it: numbered nodes, poses beside the path
 * and barrier points. PlaceNodes first picks the distances of the nodes, then builds a record for
 * each, and last derives the directions, since a node's forward needs its neighbour's position.
 * The functions keep no state between calls and read the path through PathShape, so the samples
 * must already carry their distances and heights.
 */
#include "content/world/TrackLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace sp {

// Passes x first to atan2, so +Z gives 0, +X gives 90 and -X gives -90. A vector with almost no
// horizontal part has no heading and gives 0.
float TrackLayout::Yaw(const Vector3& d) {
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.z) < 1e-6f) return 0;
    return Mathf::Rad2Deg * std::atan2(d.x, d.z);
}

Pose TrackLayout::PoseOnPath(const std::vector<PathSample>& samples, bool closed, float s, float offset, float lift,
                             bool reverse) {
    Pose p;
    if (samples.empty()) return p;
    float L = PathShape::Length(samples, closed);
    if (s < 0) s += L;
    PathSample q = PathShape::At(samples, closed, s);
    p.position = q.position + PathShape::Right(q) * offset + Vector3(0, lift, 0);
    p.yaw = Yaw(reverse ? q.tangent * -1.0f : q.tangent);
    return p;
}

std::vector<TrackNodeData> TrackLayout::PlaceNodes(const TrackData& t, float firstNodeAt, float finishBefore) {
    std::vector<TrackNodeData> nodes;
    const auto& smp = t.samples;
    if (smp.size() < 3) return nodes;
    float L = PathShape::Length(smp, true);
    float sEnd = L - finishBefore;
    if (sEnd <= firstNodeAt + 10) return nodes;
    float spacing = std::max(5.0f, t.nodeSpacing);
    float maxTurn = std::clamp(t.maxNodeTurn, 5.0f, 60.0f);

    std::vector<float> at{firstNodeAt};
    const float step = 1.0f;
    while (true) {
        float s0 = at.back();
        Vector3 h0 = PathShape::At(smp, true, s0).tangent;
        float s = s0;
        // Walks on in 1 m steps until the gap reaches the spacing or the tangent differs from the
        // last node's by maxTurn. On a straight with spacing 30 the nodes fall at 24, 54, 84.
        while (s - s0 < spacing) {
            float next = s + step;
            Vector3 h = PathShape::At(smp, true, next).tangent;
            float turn = Vector3::Angle(h0, h);
            s = next;
            if (turn >= maxTurn) break;
        }
        if (s >= sEnd) break;
        at.push_back(s);
    }
    // The finish node ends the course; a node crowding it moves back half way.
    if (at.size() > 1 && sEnd - at.back() < spacing * 0.35f) at.back() = (at[at.size() - 2] + sEnd) * 0.5f;
    // With nodes at 24 and 54, spacing 30 and the end at 60, the gap of 6 is under 10.5, so the
    // second node has just moved to (24 + 60) / 2 = 42.
    at.push_back(sEnd);

    for (size_t i = 0; i < at.size(); ++i) {
        PathSample q = PathShape::At(smp, true, at[i]);
        TrackNodeData n;
        n.number = int(i) + 1;
        n.position = q.position + Vector3(0, 0.5f, 0);
        n.s = at[i];
        n.halfWidth = t.width * 0.5f;
        // The sample just before s tells which bend the node sits in.
        auto it = std::upper_bound(smp.begin(), smp.end(), at[i], [](float v, const PathSample& p) { return v < p.s; });
        const PathSample& base = it == smp.begin() ? smp.front() : *(it - 1);
        if (base.corner >= 0)
            for (const PathCorner& c : t.corners)
                if (c.index == base.corner) {
                    n.cornerRadius = c.radius;
                    n.turnDegrees = c.turnDegrees;
                }
        nodes.push_back(n);
    }
    // At least two nodes exist here, the first and the finish, so the last one can look back to i
    // - 1.
    for (size_t i = 0; i < nodes.size(); ++i) {
        Vector3 d = i + 1 < nodes.size() ? nodes[i + 1].position - nodes[i].position
                                         : nodes[i].position - nodes[i - 1].position;
        nodes[i].forward = d.normalized();
    }
    return nodes;
}

std::vector<Vector3> TrackLayout::BarrierLine(const TrackData& t, int side) {
    std::vector<Vector3> out;
    float off = t.BarrierOffset() * float(side >= 0 ? 1 : -1);
    for (const PathSample& q : t.samples) out.push_back(q.position + PathShape::Right(q) * off);
    return out;
}

}  // namespace sp
