/*
 * Tracks a hover car's progress round a ring of waypoint triggers and swaps its visible body for a
 * physics wreck when it is destroyed. GetAllWayPoints numbers and turns the track's waypoint
 * objects; OnTriggerEnter relies on both the number and the heading before handing over to
 * PassWaypoint, which updates laps, time and distance and then asks for a new ranking. ResetCar
 * uses the last waypoint passed as the respawn point and undoes the hiding done by the destroy
 * methods.
 */
#include "race/Car.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/GameManager.h"
#include "race/PlayerInput.h"
#include "race/RaceLayers.h"
#include "race/RaceManager.h"
#include "race/VehicleMovement.h"

namespace sp {

namespace {

// A waypoint trigger's index from its name; -1 when the name is not a whole number.
int waypointIndex(const std::string& name) {
    // "12" gives 12; "12a", an empty name or a number too big for int gives -1. "-3" parses as -3,
    // so the caller must still reject negatives.
    int v = -1;
    auto r = std::from_chars(name.data(), name.data() + name.size(), v);
    if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return -1;
    return v;
}

}  // namespace

void Car::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) {
        auto& cars = gm->cars;
        // The search keeps a car that is already listed from being added twice.
        if (std::find(cars.begin(), cars.end(), Ref<Car>(this)) == cars.end()) cars.push_back(this);
    }
    if (GameObject* g = GameObject::Find("WaypointGroup")) wayPointContainer = g;
}

void Car::OnDisable() {
    if (GameManager* gm = GameManager::InstanceIfAny()) {
        auto& cars = gm->cars;
        cars.erase(std::remove(cars.begin(), cars.end(), Ref<Car>(this)), cars.end());
    }
}

void Car::Start() {
    playerInput = GetComponent<PlayerInput>();
    movement = GetComponent<VehicleMovement>();
    currentWayPoint = 0;
    myTotalDistance = 0;
    GetAllWayPoints();
}

void Car::GetAllWayPoints() {
    wayPoints.clear();
    wayPointsTrans.clear();
    maxDistance = 0;
    GameObject* container = wayPointContainer.get();
    if (!container) return;
    const auto& kids = container->transform()->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        Transform* c = kids[i];
        // OnTriggerEnter reads this name back as the index, so it must match the position in
        // wayPoints.
        c->gameObject()->name = std::to_string(i);
        // The heading set here is what the wrong-way check and ResetCar use; the last waypoint has
        // no successor here and keeps its own.
        if (i + 1 < kids.size()) {
            Vector3 d = kids[i + 1]->position() - c->position();
            if (d.sqrMagnitude() > 1e-8f) c->SetRotation(Quaternion::LookRotation(d.normalized()));
        }
        wayPoints.push_back(c->position());
        wayPointsTrans.push_back(c);
    }
    for (size_t i = 1; i < wayPoints.size(); ++i) maxDistance += Vector3::Distance(wayPoints[i - 1], wayPoints[i]);
}

float Car::DistanceTo(int index) const {
    float d = 0;
    // Index 0 gives 0, and an index past the end gives the whole route.
    for (int i = 1; i <= index && i < int(wayPoints.size()); ++i)
        d += Vector3::Distance(wayPoints[size_t(i - 1)], wayPoints[size_t(i)]);
    return d;
}

void Car::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    // Only the track's waypoints move the waypoint count and the laps: a pickup or an
    // obstacle just past the finish line is not another lap.
    if (!g->CompareTag(race::kWayPointTag)) return;
    // The limit is above 90 degrees, so a car sliding through sideways still counts.
    if (Vector3::Angle(transform()->forward(), g->transform()->forward()) > 100.0f) {
        Debug::Log("Wrong way");
        ++wrongWayCount;
        return;
    }
    int index = waypointIndex(g->name);
    if (index < 0 || index >= int(wayPoints.size())) return;  // not one of this track's waypoints
    PassWaypoint(index);
}

void Car::PassWaypoint(int index) {
    const int n = int(wayPoints.size());
    if (n == 0 || index < 0 || index >= n) return;
    // Coming back into the finish line's trigger with no other waypoint passed in between
    // is the same passage, not another lap.
    const bool lap = index == 0 && currentWayPoint != 0;
    currentWayPoint = index;
    nextWayPoint = (currentWayPoint + 1) % n;
    float d = DistanceTo(currentWayPoint);
    if (lap) {
        // With waypoints at 0, 100 and 250 along the route, passing the last gives a total of 250.
        // Crossing 0 stores that 250 as the base, and waypoint 1 then gives 100 + 250 = 350.
        lastLapDistance = myTotalDistance;
        currentLap += 1;
        totalLapTime = currentLapTime;
        // Raised before currentLapTime is cleared, so listeners see the new lap count and the
        // finished lap's time.
        OnLapCleared.Raise(this);
        currentLapTime = 0;
    }
    myTotalDistance = d + lastLapDistance;
    // Comes last so that the ranking sees the updated distance.
    if (RaceManager* rm = RaceManager::InstanceIfAny()) rm->GivePosition();
}

void Car::Tick() {
    if (isActive) currentLapTime += Time::deltaTime();
}

void Car::EnableCar() { isActive = true; }

void Car::DisableCar() {
    isActive = false;
    if (VehicleMovement* m = movement.get()) m->onNOS = false;
}

void Car::SetVisible(bool on) {
    Transform* t = transform();
    for (Transform* c : t->children())
        if (c->gameObject()->name == "Ship Body") c->gameObject()->SetActive(on);
}

void Car::ResetCar() {
    // Without a usable waypoint the car stays where it is, but is still restored and shown. Laps
    // and distance are left alone.
    if (currentWayPoint >= 0 && currentWayPoint < int(wayPointsTrans.size())) {
        if (Transform* w = wayPointsTrans[size_t(currentWayPoint)].get()) {
            Vector3 p = w->position() + Vector3(0, 1, 0);
            // Upright, along the waypoint's heading: a waypoint facing the next one down a
            // drop would put the car nose first into the road.
            Vector3 ahead = w->forward();
            // A forward of (0, -0.6, 0.8) becomes (0, 0, 1) once flattened and normalized; a
            // vertical one leaves nothing to normalize, so the waypoint's own rotation is used.
            ahead.y = 0;
            Quaternion rot =
                ahead.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(ahead.normalized()) : w->rotation();
            if (Rigidbody* rb = GetComponent<Rigidbody>()) {
                rb->SetPosition(p);
                rb->SetRotation(rot);
                // Clearing both velocities stops the car from carrying its old motion away from
                // the respawn point.
                rb->SetVelocity(Vector3::zero());
                rb->SetAngularVelocity(Vector3::zero());
            }
            transform()->SetPositionAndRotation(p, rot);
        }
    }
    destroyed = false;
    SetVisible(true);
}

// Returns null when there is no template or no instance; both callers hide the car regardless.
GameObject* Car::makeWreck(float upImpulse, float spin, const Vector3& axis, bool copyVelocity) {
    if (!destroyedDemo) return nullptr;
    GameObject* w = runtime().Instantiate(destroyedDemo, transform()->position(), transform()->rotation());
    if (!w) return nullptr;
    Rigidbody* rb = w->GetComponent<Rigidbody>();
    if (!rb) rb = w->AddComponent<Rigidbody>();
    // A kinematic body would ignore the impulse below.
    rb->SetIsKinematic(false);
    if (copyVelocity)
        if (Rigidbody* mine = GetComponent<Rigidbody>()) rb->SetVelocity(mine->velocity());
    rb->AddForce(Vector3::up() * upImpulse, ForceMode::Impulse);
    rb->SetAngularVelocity(axis * spin);
    return w;
}

void Car::DestroyCar() {
    makeWreck(5, 20, transform()->right(), false);
    destroyed = true;
    SetVisible(false);
}

GameObject* Car::DestroyCarReturn() {
    GameObject* w = makeWreck(3, 10, transform()->forward(), true);
    // The returned wreck lasts two seconds, so callers must not keep the raw pointer longer.
    if (w) runtime().Destroy(w, 2.0f);
    destroyed = true;
    SetVisible(false);
    return w;
}

}  // namespace sp
