/*
 * Watches the cars of a running race and puts back those that are off the track, stuck or lost.
 * Check runs on a timer and keeps one Watch per car, whose two timers grow by checkEvery until a
 * limit is reached. A reset calls ResetCar first, then ClearSpot to avoid other cars, then moves
 * the AI driver's target ahead.
 */
#include "race/TrackMarshal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/GameManager.h"
#include "race/ShipAI.h"
#include "race/WaypointGroup.h"

namespace sp {

// Check adds checkEvery to its timers, so they hold real seconds only while that value matches the
// interval scheduled here.
void TrackMarshal::Start() { InvokeRepeating("Check", checkEvery, checkEvery, &TrackMarshal::Check); }

float TrackMarshal::DistanceToTrack(const Vector3& p) const {
    float best = 1e30f;
    const size_t n = centreLine.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last point to the first, so the line is treated as a closed loop.
        Vector3 a = centreLine[i], b = centreLine[(i + 1) % n];
        a.y = b.y = 0;
        Vector3 q(p.x, 0, p.z);
        Vector3 ab = b - a;
        float len2 = ab.sqrMagnitude();
        // Finds the nearest point of the segment: for a = (0,0), b = (10,0) and q = (4,3) in the
        // ground plane, t = 40 / 100 = 0.4 and the distance is 3. Repeated points have no length
        // and use t = 0.
        float t = len2 > 0 ? std::clamp(Vector3::Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (a + ab * t - q).sqrMagnitude());
    }
    // With no centre line the distance is 0, so cars are then judged only by height and the
    // timers.
    return n ? std::sqrt(best) : 0.0f;
}

// Must follow ResetCar, because the search starts from the car's present position and goes along
// its right axis.
void TrackMarshal::ClearSpot(Car* car) {
    Transform* t = car->transform();
    const Vector3 base = t->position();
    const Vector3 across = t->right();
    auto taken = [&](const Vector3& p) {
        for (const Watch& w : watch_) {
            Car* other = w.car.get();
            if (!other || other == car) continue;
            Vector3 d = other->transform()->position() - p;
            d.y = 0;
            if (d.magnitude() < spotClearance) return true;
        }
        return false;
    };
    // The waypoint itself, else across the road from it, nearest first.
    const float reach = std::max(0.0f, halfWidth - 2.5f);
    const float step = spotClearance * 1.1f;
    // With halfWidth 12 and spotClearance 5, reach is 9.5 and step 5.5, so the spots tried are 0,
    // then 5.5 right and 5.5 left. If all are taken the car stays where it is.
    for (float off = 0; off <= reach + 0.01f; off += step)
        for (float side : {1.0f, -1.0f}) {
            Vector3 p = base + across * (side * off);
            if (taken(p)) continue;
            if (off > 0) {
                if (Rigidbody* rb = car->GetComponent<Rigidbody>()) rb->SetPosition(p);
                t->SetPosition(p);
            }
            return;
        }
}

void TrackMarshal::Check() {
    GameManager* gm = GameManager::InstanceIfAny();
    // No time is counted before the start, so cars waiting on the grid do not become stuck.
    if (!gm || !gm->gameStart) return;
    // Keep one watch per car still in the scene (cars knocked out of the ranking too).
    for (const Ref<Car>& c : gm->cars)
        if (c && std::none_of(watch_.begin(), watch_.end(), [&](const Watch& w) { return w.car == c; }))
            watch_.push_back({c, 0});
    // Dropping dead references here lets the loop below use each car pointer without a null test.
    watch_.erase(std::remove_if(watch_.begin(), watch_.end(), [](const Watch& w) { return !w.car; }), watch_.end());
    for (Watch& w : watch_) {
        Car* car = w.car.get();
        if (!car->isActive) {
            w.still = 0;
            w.sinceWaypoint = 0;
            continue;
        }
        if (car->currentWayPoint != w.lastWaypoint || car->currentLap != w.lastLap) {
            w.lastWaypoint = car->currentWayPoint;
            w.lastLap = car->currentLap;
            w.sinceWaypoint = 0;
        } else {
            w.sinceWaypoint += checkEvery;
        }
        Rigidbody* rb = car->GetComponent<Rigidbody>();
        float speed = rb ? rb->velocity().magnitude() : 0;
        // Crawling counts as stuck too: cars jammed across the road push each other along
        // at walking pace, too slow to turn (the turn torque grows with speed).
        w.still = speed < crawlSpeed ? w.still + checkEvery : 0;
        Vector3 p = car->transform()->position();
        bool off = p.y < lowestY || DistanceToTrack(p) > halfWidth + 6;
        const bool lost = w.sinceWaypoint >= lostSeconds;
        if (off || lost || w.still >= stuckSeconds) {
            Debug::Log("TrackMarshal: " + car->gameObject()->name +
                       (off    ? " left the track"
                        : lost ? " was lost"
                               : " was stuck") +
                       ", back at waypoint " + std::to_string(car->currentWayPoint));
            car->ResetCar();
            ClearSpot(car);
            if (ShipAI* ai = car->GetComponent<ShipAI>()) {
                const WaypointGroup* g = ai->wayPointGroup.get();
                const int n = g ? int(g->waypointList.size()) : 0;
                // Aims two points past the last waypoint and wraps at the end: with n = 10,
                // waypoint 9 gives 1.
                if (n > 0) ai->currentWaypoint = (car->currentWayPoint + 2) % n;
            }
            // Without clearing the timers, a lost car would be put back again at the next check.
            w.still = 0;
            w.sinceWaypoint = 0;
            ++resets;
        }
    }
}

}  // namespace sp
