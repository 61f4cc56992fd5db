#include "platform/traffic/TrafficSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelBuilder.h"
#include "platform/traffic/TrafficCar.h"

namespace sp {

namespace {

constexpr float kTangentWindow = 3.0f;         // m either side of a point for the smoothed heading
constexpr float kLaneHalfWidth = 2.2f;         // m: something closer to the lane's middle is in the lane
constexpr float kLookAhead = 30.0f;            // m the cars look ahead for something to slow down for
constexpr float kCarMass = 500.0f;             // kg: a body at least this heavy is a car to stop for
constexpr float kRoadUserSearchPeriod = 0.5f;  // s
// Seconds between searches by tag, so a scene without a player is not searched every frame.
constexpr float kFocusSearchPeriod = 1.0f;

// Plain, readable car colours; traffic must not look like the player's police car.
const Color kPalette[] = {
    {0.78f, 0.12f, 0.10f, 1}, {0.12f, 0.30f, 0.70f, 1}, {0.93f, 0.78f, 0.15f, 1}, {0.20f, 0.55f, 0.25f, 1},
    {0.15f, 0.15f, 0.17f, 1}, {0.85f, 0.85f, 0.87f, 1}, {0.55f, 0.20f, 0.55f, 1}, {0.90f, 0.45f, 0.10f, 1},
};

}  // namespace

void TrafficSystem::SetRoads(std::vector<TrafficRoad> roads) {
    roads_ = std::move(roads);
    roadWeights_.clear();
    totalLength_ = 0;
    int unusable = 0;
    for (TrafficRoad& r : roads_) {
        r.Prepare();
        float len = r.usable() ? r.length() : 0;
        if (!r.usable()) ++unusable;
        totalLength_ += len;
        roadWeights_.push_back(totalLength_);
    }
    if (unusable > 0)
        Debug::LogWarning("TrafficSystem: " + std::to_string(unusable) +
                          " road(s) with fewer than two points or no length are not driven");
    // Cars on roads that no longer exist go back to the pool; the next frames respawn them.
    for (auto& c : cars_)
        if (c && c->gameObject()->activeSelf() &&
            (c->road < 0 || c->road >= int(roads_.size()) || !roads_[size_t(c->road)].usable()))
            c->gameObject()->SetActive(false);
}

void TrafficSystem::SetDensity(float d) {
    // Tested before clamping because NaN compares false with both bounds.
    if (!std::isfinite(d)) d = 0;
    density = Mathf::Clamp(d, 0.0f, 10.0f);
}

void TrafficSystem::SetCarCount(int n) { carCount = std::clamp(n, 0, 64); }

void TrafficSystem::SetNearRange(float r) {
    if (!std::isfinite(r)) r = 0;
    nearRange = Mathf::Clamp(r, 0.0f, 1000.0f);
}

int TrafficSystem::wantedCars() const {
    // The fields are public and may be set without the setters, so the limits are applied again.
    // With 7 cars, density 4 gives 2.8, rounded to 3.
    float d = std::isfinite(density) ? Mathf::Clamp(density, 0.0f, 10.0f) : 0.0f;
    int n = std::clamp(carCount, 0, 64);
    return Mathf::RoundToInt(float(n) * d / 10.0f);
}

std::vector<TrafficCar*> TrafficSystem::activeCars() const {
    std::vector<TrafficCar*> out;
    for (const auto& c : cars_)
        if (c && c->gameObject()->activeSelf()) out.push_back(c.get());
    return out;
}

int TrafficSystem::activeCarCount() const { return int(activeCars().size()); }

Vector3 TrafficSystem::focusPosition(bool* has) const {
    if (Transform* f = focus.get()) {
        if (has) *has = true;
        return f->position();
    }
    if (has) *has = false;
    return Vector3::zero();
}

void TrafficSystem::findFocus() {
    if (focus) {
        hadFocus_ = true;
        return;
    }
    // A player that was known and is gone (a respawn makes a new car) is looked for at
    // once: until it is found the cars would not see it.
    if (!hadFocus_) {
        focusSearch_ -= Time::deltaTime();
        if (focusSearch_ > 0) return;
        focusSearch_ = kFocusSearchPeriod;
    }
    if (GameObject* p = GameObject::FindWithTag("Player")) focus = p->transform();
}

Vector3 TrafficSystem::LanePoint(int road, float s, int dir, Vector3* tangent) const {
    // Returns without writing tangent, so callers that need the heading must pass a valid road.
    if (road < 0 || road >= int(roads_.size())) return Vector3::zero();
    const TrafficRoad& r = roads_[size_t(road)];
    Vector3 centre = r.PointAt(s);
    float sign = dir >= 0 ? 1.0f : -1.0f;
    // The heading is the chord between two points 3 m behind and 3 m ahead in travel direction, so
    // it swings round gradually at a corner. Near the end of an open road PointAt clamps and the
    // chord just gets shorter.
    Vector3 t = r.PointAt(s + sign * kTangentWindow) - r.PointAt(s - sign * kTangentWindow);
    t.y = 0;
    if (t.sqrMagnitude() < 1e-8f) t = Vector3::forward();
    t = t.normalized();
    if (tangent) *tangent = t;
    // Drive on the right of the travel direction.
    Vector3 right = Vector3::Cross(Vector3::up(), t);
    // The right-hand side flips with the direction, so opposite lanes lie twice laneOffset apart,
    // 3.6 m by default.
    return centre + right * r.laneOffset;
}

// Needs a valid road that has points. The results are written through the references, and overflow
// is how far the car has already driven past the end.
void TrafficSystem::Continue(int road, bool atEnd, float overflow, int& outRoad, float& outS, int& outDir) const {
    const TrafficRoad& r = roads_[size_t(road)];
    float len = r.length();
    Vector3 end = atEnd ? r.points.back() : r.points.front();
    // Candidates: every end of another road near this end, and the other end of this
    // road when it comes back here (a loop drawn open).
    struct Option {
        int road;
        bool fromStart;
    };
    std::vector<Option> options;
    float join2 = joinDistance * joinDistance;
    for (size_t i = 0; i < roads_.size(); ++i) {
        const TrafficRoad& o = roads_[i];
        // A closed road has no ends to join.
        if (!o.usable() || o.closed) continue;
        bool self = int(i) == road;
        Vector3 d1 = o.points.front() - end, d2 = o.points.back() - end;
        // Ends are compared in plan, so a difference in height does not keep them apart.
        d1.y = d2.y = 0;
        // The end the car is leaving would match itself, so it is ruled out here for the start and
        // below for the far end. Without that, a dead end would look like a junction.
        if (d1.sqrMagnitude() <= join2 && !(self && !atEnd)) options.push_back({int(i), true});
        if (d2.sqrMagnitude() <= join2 && !(self && atEnd)) options.push_back({int(i), false});
    }
    if (options.empty()) {
        // A dead end: turn round in place.
        outRoad = road;
        outDir = atEnd ? -1 : 1;
        // With len 100 and an overflow of 0.3 the car goes on from 99.7 in direction -1. LanePoint
        // then puts it on the other side of the centre line.
        outS = atEnd ? std::max(0.0f, len - overflow) : std::min(len, overflow);
        return;
    }
    const Option& o = options[size_t(Random::Range(0, int(options.size())))];
    float olen = roads_[size_t(o.road)].length();
    outRoad = o.road;
    outDir = o.fromStart ? 1 : -1;
    // A road entered by its last point is driven backwards, so the overflow counts down from its
    // length. The bounds matter when that road is shorter than the overflow.
    outS = o.fromStart ? std::min(olen, overflow) : std::max(0.0f, olen - overflow);
}

float TrafficSystem::GapAhead(const TrafficCar* car) const {
    float gap = 1e9f;
    Vector3 fwd = car->transform()->forward();
    fwd.y = 0;
    if (fwd.sqrMagnitude() < 1e-8f) return gap;
    fwd = fwd.normalized();
    Vector3 right = Vector3::Cross(Vector3::up(), fwd);
    Vector3 me = car->transform()->position();
    auto consider = [&](const Vector3& p) {
        Vector3 v = p - me;
        float along = Vector3::Dot(v, fwd);
        if (along <= 0 || along > kLookAhead) return;
        if (std::fabs(Vector3::Dot(v, right)) > kLaneHalfWidth) return;
        gap = std::min(gap, along);
    };
    for (const auto& c : cars_)
        if (c && c.get() != car && c->gameObject()->activeSelf()) consider(c->transform()->position());
    // Every other car on the road (the player's, whoever drives; AI cars; a car knocked
    // loose), stopped or not.
    for (const auto& b : roadUsers_)
        if (Rigidbody* rb = b.get(); rb && rb->gameObject()->activeInHierarchy()) consider(rb->position());
    bool has = false;
    Vector3 f = focusPosition(&has);
    if (has) consider(f);
    return gap;
}

void TrafficSystem::ReportCrash(TrafficCar* car) {
    if (onCarCrashed) onCarCrashed(car->gameObject());
}

TrafficCar* TrafficSystem::makeCar() {
    CarStyle style;
    style.police = false;
    const Color& c = kPalette[size_t(Random::Range(0, int(std::size(kPalette))))];
    style.bodyColor = c;
    style.roofColor = c;
    style.length = Random::Range(3.9f, 4.6f);
    GameObject* go = ModelBuilder::Car(style, transform());
    go->name = "TrafficCar" + std::to_string(cars_.size() + 1);
    go->tag = "TrafficCar";
    auto* box = go->AddComponent<BoxCollider>();
    float h = style.groundClearance + style.bodyHeight + style.cabinHeight;
    // The box reaches from half the ground clearance up to the roof: a clearance of 0.3 and h =
    // 1.5 give a height of 1.35 centred at 0.825, so it spans 0.15 to 1.5.
    box->SetSize({style.width, h - style.groundClearance * 0.5f, style.length});
    box->SetCenter({0, style.groundClearance * 0.5f + (h - style.groundClearance * 0.5f) * 0.5f, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1100);
    rb->SetDrag(0.1f);
    rb->SetAngularDrag(0.5f);
    rb->SetIsKinematic(true);
    auto* car = go->AddComponent<TrafficCar>();
    // Place and FixedUpdate reach the roads through this reference, so it is set before the car is
    // handed out.
    car->system = this;
    cars_.push_back(car);
    return car;
}

bool TrafficSystem::pickSpawn(int& road, float& s, int& dir) const {
    if (totalLength_ <= 0) return false;
    bool has = false;
    Vector3 f = focusPosition(&has);
    for (int attempt = 0; attempt < 16; ++attempt) {
        float x = Random::Range(0.0f, totalLength_);
        size_t i = size_t(std::lower_bound(roadWeights_.begin(), roadWeights_.end(), x) - roadWeights_.begin());
        if (i >= roads_.size()) i = roads_.size() - 1;
        if (!roads_[i].usable()) continue;
        float len = roads_[i].length();
        float ss = Random::Range(0.0f, len);
        int dd = Random::Range(0, 2) == 0 ? 1 : -1;
        Vector3 p = LanePoint(int(i), ss, dd);
        if (has) {
            Vector3 v = p - f;
            v.y = 0;
            float d = v.magnitude();
            if (d < nearRange || d > spawnRadius) continue;
        }
        bool crowded = false;
        // Never on top of another car, the player's among them (known or not yet).
        for (const auto& b : roadUsers_)
            if (Rigidbody* rb = b.get(); rb && Vector3::Distance(rb->position(), p) < std::max(minSpacing, nearRange)) {
                crowded = true;
                break;
            }
        if (crowded) continue;
        for (const auto& c : cars_)
            if (c && c->gameObject()->activeSelf() && Vector3::Distance(c->transform()->position(), p) < minSpacing) {
                crowded = true;
                break;
            }
        if (crowded) continue;
        road = int(i);
        s = ss;
        dir = dd;
        return true;
    }
    return false;
}

bool TrafficSystem::place(TrafficCar* car) {
    int road = 0, dir = 1;
    float s = 0;
    if (!pickSpawn(road, s, dir)) return false;
    // Set before Place, which derives the starting speed from it. When no spot was found the car
    // is left untouched, and Update switches it off.
    car->cruise = Random::Range(minCruise, maxCruise);
    car->Place(road, s, dir);
    return true;
}

// The bodies heavy enough to be cars that are not traffic: looked up twice a second.
void TrafficSystem::findRoadUsers() {
    roadUserSearch_ -= Time::deltaTime();
    if (roadUserSearch_ > 0) return;
    roadUserSearch_ = kRoadUserSearchPeriod;
    roadUsers_.clear();
    for (Rigidbody* rb : runtime().FindObjectsOfType<Rigidbody>()) {
        if (rb->isKinematic() || rb->mass() < kCarMass) continue;
        if (rb->gameObject()->CompareTag("TrafficCar")) continue;
        roadUsers_.emplace_back(rb);
    }
}

void TrafficSystem::Update() {
    findFocus();
    findRoadUsers();
    bool has = false;
    Vector3 f = focusPosition(&has);
    auto distance = [&](TrafficCar* c) {
        if (!has) return 0.0f;
        Vector3 v = c->transform()->position() - f;
        v.y = 0;
        return v.magnitude();
    };

    int wanted = wantedCars();
    std::vector<TrafficCar*> active = activeCars();
    if (int(active.size()) > wanted) {
        std::sort(active.begin(), active.end(),
                  [&](TrafficCar* a, TrafficCar* b) { return distance(a) > distance(b); });
        for (size_t i = 0; i < active.size() - size_t(wanted); ++i) active[i]->gameObject()->SetActive(false);
        active.erase(active.begin(), active.begin() + std::ptrdiff_t(active.size() - size_t(wanted)));
    }

    // Recycle the cars left far behind, and the wrecks once out of the player's sight.
    for (TrafficCar* c : active) {
        float d = distance(c);
        bool farAway = has && d > spawnRadius;
        bool wreckGone = c->crashed && c->crashedTime >= crashRecoverTime && (!has || d > nearRange);
        if ((farAway || wreckGone) && !place(c)) c->gameObject()->SetActive(false);
    }

    // One new car per frame keeps the cost of building them spread out.
    if (int(activeCars().size()) < wanted && totalLength_ > 0) {
        TrafficCar* spare = nullptr;
        for (const auto& c : cars_)
            if (c && !c->gameObject()->activeSelf()) {
                spare = c.get();
                break;
            }
        int road = 0, dir = 1;
        float s = 0;
        if (pickSpawn(road, s, dir)) {
            if (!spare) spare = makeCar();
            spare->gameObject()->SetActive(true);
            spare->cruise = Random::Range(minCruise, maxCruise);
            spare->Place(road, s, dir);
        }
    }
}

}  // namespace sp
