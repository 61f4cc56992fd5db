#pragma once
// The race bookkeeping of one hover car: its waypoints, laps, lap times and driven
// distance, which the race controller ranks by. The same car serves the player and the
// AI opponents. It joins the race controller's car list while enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/IUpdateOptimizer.h"
#include "race/LapClearedEvent.h"

namespace sp {

class GameObject;
class PlayerInput;
class Transform;
class VehicleMovement;

class Car : public Component, public IUpdateOptimizer {
public:
    enum class type { player = 0, target = 1 };

    bool isActive = false;  // false: held (no lap time, input forced to brake)
    bool destroyed = false;
    type CarType = type::player;
    inline static LapClearedEvent OnLapCleared;
    Prefab destroyedDemo;  // wreck template
    Ref<GameObject> wayPointContainer;
    Ref<VehicleMovement> movement;
    std::vector<Vector3> wayPoints;
    std::vector<Ref<Transform>> wayPointsTrans;
    int currentLap = 0;
    int maxLaps = 0;
    int currentWayPoint = 0;
    int nextWayPoint = 0;
    float totalLapTime = 0;     // time of the last completed lap
    float maxDistance = 0;      // length of one lap (first to last waypoint)
    float myTotalDistance = 0;  // distance credited so far over all laps
    float lastLapDistance = 0;  // myTotalDistance when the last lap was completed
    float health = 100;         // nothing changes it
    Ref<PlayerInput> playerInput;
    float currentLapTime = 0;
    // Passages refused because the car faced the wrong way (for the HUD and tests).
    int wrongWayCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    void Tick() override;
    void FixedTick() override {}

    void GetAllWayPoints();
    void EnableCar();
    void DisableCar();
    // Back on the track 1 unit above the placement of the current waypoint.
    void ResetCar();
    void DestroyCar();
    GameObject* DestroyCarReturn();

    // Counts a passage of waypoint `index` (what entering its trigger does once the
    // direction check passed): waypoints, laps, lap time, distance, ranking.
    void PassWaypoint(int index);
    // Distance along the route from waypoint 0 to waypoint `index`.
    float DistanceTo(int index) const;

    // Hides or shows the car's look (its "Ship Body").
    void SetVisible(bool on);

private:
    GameObject* makeWreck(float upImpulse, float spin, const Vector3& axis, bool copyVelocity);
};

}  // namespace sp
