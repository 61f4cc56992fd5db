/*
 * Turns a polygon of corner points into closely spaced samples along straights and arcs, and
 * answers questions about the resulting polyline. Sample cleans the points, sizes an arc for each
 * corner, shrinks arcs that crowd a leg, walks the pieces while a running length s grows, and last
 * lays heights over the finished samples. The other methods keep no state and work on that list
 * alone. At needs s to rise along the list, and closed must be given as it was to Sample, since it
 * decides whether the gap from last sample to first counts.
 */
#include "content/world/PathShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace sp {

namespace {

struct Flat {
    float x = 0, z = 0;
};

// Heading 0 points along +Z and grows towards +X, so adding to it turns right.
Vector3 headingDir(float psi) { return Vector3(std::sin(psi), 0, std::cos(psi)); }
Vector3 rightOf(const Vector3& d) { return Vector3(d.z, 0, -d.x); }

// Geometry of one rounded corner. The arc leaves the incoming leg at A and joins the outgoing one
// at B, both t away from the corner point, turning by theta about C. A sharp corner keeps t = 0
// and never fills in A, B and C.
struct Corner {
    bool arc = false;
    float t = 0, r = 0, asked = 0, theta = 0;
    int sgn = 1;  // +1 right, -1 left
    Vector3 din, dout, A, B, C;
    float psi0 = 0;
};

}  // namespace

std::vector<PathSample> PathShape::Sample(const std::vector<PathPoint>& input, bool closed, float step,
                                          std::vector<PathCorner>* cornersOut, std::vector<std::string>* warnings) {
    std::vector<PathSample> out;
    if (cornersOut) cornersOut->clear();
    if (!(step > 0.05f)) step = 0.05f;
    // Repeated points have no direction.
    std::vector<PathPoint> pts;
    // A dropped point takes its radius and pinned height with it, and corner numbers from here on
    // count the cleaned list.
    for (const PathPoint& p : input)
        if (pts.empty() || std::hypot(p.x - pts.back().x, p.z - pts.back().z) > 1e-3f) pts.push_back(p);
    if (closed && pts.size() > 2 && std::hypot(pts.front().x - pts.back().x, pts.front().z - pts.back().z) < 1e-3f)
        pts.pop_back();
    const int n = int(pts.size());
    if (n < 2 || (closed && n < 3)) {
        if (warnings) warnings->push_back("a path needs at least " + std::to_string(closed ? 3 : 2) + " points");
        return out;
    }
    // Indices wrap both ways: with n = 4, P(-1) is point 3. Height is left at 0, so corners are
    // worked out on the flat.
    auto P = [&](int i) {
        const PathPoint& p = pts[size_t((i % n + n) % n)];
        return Vector3(p.x, 0, p.z);
    };
    auto legLength = [&](int i) { return Vector3::Distance(P(i), P(i + 1)); };

    std::vector<Corner> c(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!closed && (i == 0 || i == n - 1)) continue;
        Corner& k = c[size_t(i)];
        k.din = (P(i) - P(i - 1)).normalized();
        k.dout = (P(i + 1) - P(i)).normalized();
        float dot = Mathf::Clamp(Vector3::Dot(k.din, k.dout), -1.0f, 1.0f);
        k.theta = std::acos(dot);
        // Heading +Z and then +X gives 0 * 0 - 1 * 1 = -1, a right turn, so sgn is 1.
        float cross = k.din.x * k.dout.z - k.din.z * k.dout.x;
        k.sgn = cross < 0 ? 1 : -1;
        k.asked = std::max(0.0f, pts[size_t(i)].radius);
        // With hardly any turn tan(theta / 2) is near 0, and the radius is later divided by it.
        // Near a half turn it grows without bound, hence the second test.
        if (k.theta < 1e-3f || k.asked <= 0) continue;
        if (k.theta > Mathf::PI - 1e-3f) {
            if (warnings) warnings->push_back("corner " + std::to_string(i) + " turns back on itself; left sharp");
            continue;
        }
        k.arc = true;
        // Distance from the corner to where the circle touches both legs: a 90 degree turn of
        // radius 50 starts 50 before the corner.
        k.t = k.asked * std::tan(k.theta * 0.5f);
    }
    // Two arcs must fit on the leg between them: shrink both in proportion when not.
    std::vector<float> factor(size_t(n), 1.0f);
    int legs = closed ? n : n - 1;
    for (int i = 0; i < legs; ++i) {
        int j = (i + 1) % n;
        float need = c[size_t(i)].t + c[size_t(j)].t, L = legLength(i);
        if (need > L && need > 0) {
            // Two arcs needing 50 each on a leg of 60 give f = 0.6. A corner keeps the smaller
            // factor of its two legs, so the arcs fit on both.
            float f = L / need;
            factor[size_t(i)] = std::min(factor[size_t(i)], f);
            factor[size_t(j)] = std::min(factor[size_t(j)], f);
        }
    }
    for (int i = 0; i < n; ++i) {
        Corner& k = c[size_t(i)];
        if (!k.arc) continue;
        k.t *= factor[size_t(i)];
        // The radius follows from the shortened t, so the arc still touches both legs: at 90
        // degrees t = 30 gives r = 30.
        k.r = k.t / std::tan(k.theta * 0.5f);
        if (k.r < k.asked * 0.99f && warnings)
            warnings->push_back("corner " + std::to_string(i) + ": radius " + std::to_string(int(k.asked)) +
                                " does not fit its legs, built with " + std::to_string(int(k.r)));
        k.A = P(i) - k.din * k.t;
        k.B = P(i) + k.dout * k.t;
        k.C = k.A + rightOf(k.din) * (float(k.sgn) * k.r);
        k.psi0 = std::atan2(k.din.x, k.din.z);
    }

    float s = 0;
    // Emits the start of the piece but not its end, which the next piece emits as its own start. A
    // length of 25 with step 10 gives 3 samples, 8.33 apart.
    auto emitStraight = [&](const Vector3& a, const Vector3& b) {
        float len = Vector3::Distance(a, b);
        if (len < 1e-4f) return;
        Vector3 d = (b - a) / len;
        int m = std::max(1, int(std::ceil(len / step)));
        for (int k = 0; k < m; ++k) {
            float f = float(k) / float(m);
            out.push_back({a + (b - a) * f, d, s + len * f, 0.0f, -1});
        }
        s += len;
    };
    auto emitArc = [&](int i) {
        const Corner& k = c[size_t(i)];
        float len = k.r * k.theta;
        int m = std::max(1, int(std::ceil(len / step)));
        for (int q = 0; q < m; ++q) {
            float phi = k.theta * float(q) / float(m);
            float psi = k.psi0 + float(k.sgn) * phi;
            Vector3 d = headingDir(psi);
            // Undoes the step from A to C: the centre lies r to the turn side of the path, so q =
            // 0 gives A again.
            Vector3 p = k.C - rightOf(d) * (float(k.sgn) * k.r);
            out.push_back({p, d, s + len * float(q) / float(m), float(k.sgn) / k.r, i});
        }
        if (cornersOut) cornersOut->push_back({i, k.r, k.asked, Mathf::Rad2Deg * k.theta * float(k.sgn), s, s + len});
        s += len;
    };
    auto entry = [&](int i) { return c[size_t(i)].arc ? c[size_t(i)].A : P(i); };
    auto exitOf = [&](int i) { return c[size_t(i)].arc ? c[size_t(i)].B : P(i); };

    if (closed) {
        // Start half way along the first leg, so a course begins on a straight.
        Vector3 mid = (exitOf(0) + entry(1)) * 0.5f;
        Vector3 cur = mid;
        // Runs up to n so that corner 0 comes last: three corners are visited, and reported in
        // cornersOut, as 1, 2, 0.
        for (int i = 1; i <= n; ++i) {
            int v = i % n;
            emitStraight(cur, entry(v));
            if (c[size_t(v)].arc) emitArc(v);
            cur = exitOf(v);
        }
        emitStraight(cur, mid);
    } else {
        Vector3 cur = P(0);
        for (int i = 1; i < n - 1; ++i) {
            emitStraight(cur, entry(i));
            if (c[size_t(i)].arc) emitArc(i);
            cur = exitOf(i);
        }
        emitStraight(cur, P(n - 1));
        Vector3 d = out.empty() ? Vector3::forward() : out.back().tangent;
        // emitStraight stops short of the end, so an open path adds it here. This also means out
        // is not empty when out.back() is read below.
        out.push_back({P(n - 1), d, s, 0.0f, -1});
    }
    // Heights: pinned corners by arc length, linear between pins.
    std::vector<std::pair<float, float>> pins;  // (s, y)
    for (int i = 0; i < n; ++i) {
        if (!pts[size_t(i)].y) continue;
        float best = 0, bestD = 1e30f;
        for (const PathSample& q : out) {
            // Samples still have y = 0, so this distance is horizontal. A rounded corner point is
            // off the path, so its height is pinned at the nearest sample.
            float d = Vector3::Distance(q.position, P(i));
            if (d < bestD) bestD = d, best = q.s;
        }
        pins.push_back({best, *pts[size_t(i)].y});
    }
    std::sort(pins.begin(), pins.end());
    float total = closed ? s : out.back().s;
    for (PathSample& q : out) {
        if (pins.empty()) break;
        if (pins.size() == 1) {
            q.position.y = pins[0].second;
            continue;
        }
        // The huge second value puts a pin at exactly q.s behind the sample, so the result is the
        // first pin strictly ahead.
        auto it = std::upper_bound(pins.begin(), pins.end(), std::make_pair(q.s, 1e30f));
        std::pair<float, float> a, b;
        float span;
        if (it == pins.begin() || it == pins.end()) {
            if (!closed) {
                q.position.y = it == pins.begin() ? pins.front().second : pins.back().second;
                continue;
            }
            a = pins.back();
            b = pins.front();
            // On a loop the stretch from the last pin to the first crosses the seam. With total
            // 1000 and pins (900, 10) and (100, 20), span is 200; a sample at s = 50 has local 150
            // and gets height 17.5.
            span = b.first + total - a.first;
            float local = q.s >= a.first ? q.s - a.first : q.s + total - a.first;
            q.position.y = a.second + (b.second - a.second) * (span > 0 ? local / span : 0);
            continue;
        }
        b = *it;
        a = *(it - 1);
        span = b.first - a.first;
        q.position.y = a.second + (b.second - a.second) * (span > 0 ? (q.s - a.first) / span : 0);
    }
    return out;
}

float PathShape::Length(const std::vector<PathSample>& s, bool closed) {
    if (s.empty()) return 0;
    float L = s.back().s;
    if (closed) L += Vector3::Distance(s.back().position, s.front().position);
    return L;
}

PathSample PathShape::At(const std::vector<PathSample>& samples, bool closed, float s) {
    if (samples.empty()) return {};
    float L = Length(samples, closed);
    if (closed && L > 0) s = Mathf::Repeat(s, L);
    else s = Mathf::Clamp(s, 0.0f, L);
    // Finds the last sample at or before s. With samples at 0, 10 and 20, s = 14 gives i = 1 and f
    // = 0.4.
    auto it = std::upper_bound(samples.begin(), samples.end(), s, [](float v, const PathSample& q) { return v < q.s; });
    size_t i = it == samples.begin() ? 0 : size_t(it - samples.begin()) - 1;
    const PathSample& a = samples[i];
    const PathSample* b = nullptr;
    float sb = 0;
    if (i + 1 < samples.size()) {
        b = &samples[i + 1];
        sb = b->s;
    } else if (closed) {
        // The closing segment ends at the first sample, whose own s is 0, so its end is counted as
        // L.
        b = &samples[0];
        sb = L;
    }
    if (!b || sb <= a.s) return a;
    float f = (s - a.s) / (sb - a.s);
    PathSample r = a;
    r.position = Vector3::Lerp(a.position, b->position, f);
    Vector3 t = Vector3::Lerp(a.tangent, b->tangent, f);
    // Opposite tangents can cancel out, which leaves no direction to normalise.
    r.tangent = t.sqrMagnitude() > 1e-8f ? t.normalized() : a.tangent;
    r.s = s;
    return r;
}

// Compares squared distances and takes the root once at the end. The first of equally near samples
// wins; an empty list gives -1 and 1e30.
int PathShape::Nearest(const std::vector<PathSample>& samples, const Vector3& p, float* distance) {
    int best = -1;
    float bestD = 1e30f;
    for (size_t i = 0; i < samples.size(); ++i) {
        float dx = samples[i].position.x - p.x, dz = samples[i].position.z - p.z;
        float d = dx * dx + dz * dz;
        if (d < bestD) bestD = d, best = int(i);
    }
    if (distance) *distance = best >= 0 ? std::sqrt(bestD) : 1e30f;
    return best;
}

// Drops p onto each segment in the ground plane and keeps the nearest foot, then interpolates
// height and s there. An empty list gives 1e30, with height and s at 0.
float PathShape::DistanceTo(const std::vector<PathSample>& samples, bool closed, const Vector3& p, float* heightOnPath,
                            float* sOnPath) {
    float best = 1e30f, bestY = 0, bestS = 0;
    size_t n = samples.size();
    if (n == 1) {
        best = std::hypot(samples[0].position.x - p.x, samples[0].position.z - p.z);
        bestY = samples[0].position.y;
    }
    size_t segs = closed ? n : (n ? n - 1 : 0);
    float L = Length(samples, closed);
    for (size_t i = 0; i < segs && n > 1; ++i) {
        const Vector3& a = samples[i].position;
        const Vector3& b = samples[(i + 1) % n].position;
        float ex = b.x - a.x, ez = b.z - a.z;
        float len2 = ex * ex + ez * ez;
        // From (0, 0) to (10, 0) with p at (4, 3), t is 40 / 100 = 0.4. Clamping keeps the foot on
        // the segment; one without length uses its start.
        float t = len2 > 0 ? Mathf::Clamp01(((p.x - a.x) * ex + (p.z - a.z) * ez) / len2) : 0;
        float qx = a.x + ex * t - p.x, qz = a.z + ez * t - p.z;
        float d = std::sqrt(qx * qx + qz * qz);
        if (d < best) {
            best = d;
            bestY = a.y + (b.y - a.y) * t;
            float sb = (i + 1 < n) ? samples[i + 1].s : L;
            bestS = samples[i].s + (sb - samples[i].s) * t;
        }
    }
    if (heightOnPath) *heightOnPath = bestY;
    if (sOnPath) *sOnPath = bestS;
    return best;
}

}  // namespace sp
