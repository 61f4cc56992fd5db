#pragma once
// Road traffic: simple low-poly cars driving along the road network's centre lines,
// kept around the player. The game sets the density (0 while a mission runs, 10
// otherwise); the quality manager sets the car count and the near range.
//
// At density d the system keeps round(carCount * d / 10) cars on the roads within
// `spawnRadius` of the player: cars that fall behind farther than that are moved to a
// fresh spot of the network, and new cars appear only between `nearRange` and
// `spawnRadius` from the player, so nothing pops up or vanishes under the player's
// nose. Lowering the density removes the farthest cars at once (missions start behind
// a screen fade).
//
// Cars are tagged "TrafficCar" and carry a kinematic rigid body. A car that the
// player's car knocks loose (its body made non-kinematic, or touched by an object
// tagged "Player") has crashed: it stops driving, is reported once through
// onCarCrashed, and is recycled once it lies wrecked out of the near range for
// `crashRecoverTime` seconds.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "platform/traffic/TrafficRoad.h"

namespace sp {

class GameObject;
class Rigidbody;
class Transform;
class TrafficCar;

class TrafficSystem : public Component {
public:
    // ----- tuning (scene data, the quality manager) -----
    float density = 10;                   // 0 (no traffic) .. 10 (the full car count)
    int carCount = 7;                     // cars at full density
    float nearRange = 20;                 // m: no car appears, vanishes or is recycled closer to the player
    float spawnRadius = 260;              // m: cars live within this distance of the player
    float minSpacing = 14;                // m: free space around a new car
    float joinDistance = 6;               // m: road ends closer than this are joined
    float crashRecoverTime = 6;           // s a wrecked car lies before it may be recycled
    float minCruise = 8, maxCruise = 14;  // m/s, each car picks its own in between
    Ref<Transform> focus;                 // the player; found by the tag "Player" while empty

    // Called once for every car that crashes, with the car's object.
    std::function<void(GameObject*)> onCarCrashed;

    void SetRoads(std::vector<TrafficRoad> roads);
    const std::vector<TrafficRoad>& roads() const { return roads_; }
    void SetDensity(float d);
    void SetCarCount(int n);
    void SetNearRange(float r);

    // round(carCount * density / 10), what the system drives towards.
    int wantedCars() const;
    std::vector<TrafficCar*> activeCars() const;
    int activeCarCount() const;
    // Every car made so far, active or pooled.
    int pooledCarCount() const { return int(cars_.size()); }

    void Update() override;

    // ----- used by the cars -----
    // Middle of the lane of `road` at distance s along the centre line, for travel in
    // direction dir (+1 along the points, -1 against them); `tangent` gets the travel
    // direction, smoothed over a few metres so corners turn the car gradually.
    Vector3 LanePoint(int road, float s, int dir, Vector3* tangent = nullptr) const;
    // Where a car leaving `road` at its end (atEnd) or its start goes on: a joined road
    // and the distance and direction there. Turns the car round when nothing joins.
    void Continue(int road, bool atEnd, float overflow, int& outRoad, float& outS, int& outDir) const;
    // Distance to the nearest car ahead of this car in its lane: traffic, the player, any
    // other car heavy enough, moving or stopped (a large value when none).
    float GapAhead(const TrafficCar* car) const;
    void ReportCrash(TrafficCar* car);
    Vector3 focusPosition(bool* has) const;

private:
    TrafficCar* makeCar();
    bool pickSpawn(int& road, float& s, int& dir) const;
    bool place(TrafficCar* car);
    void findFocus();
    void findRoadUsers();

    std::vector<TrafficRoad> roads_;
    std::vector<float> roadWeights_;  // cumulative lengths of the usable roads
    float totalLength_ = 0;
    std::vector<Ref<TrafficCar>> cars_;
    float focusSearch_ = 0;
    bool hadFocus_ = false;
    std::vector<Ref<Rigidbody>> roadUsers_;  // other cars (non-kinematic bodies of car weight)
    float roadUserSearch_ = 0;
};

}  // namespace sp
