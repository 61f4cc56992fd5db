#pragma once
// One car of the road traffic: follows its lane at its own cruise speed, slows down
// behind cars and the player, and takes the joined road at each end. Driven as a
// kinematic body in the physics step; once knocked loose it lies where it ends up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Rigidbody;
class TrafficSystem;
struct Collision;

class TrafficCar : public Component {
public:
    Ref<TrafficSystem> system;
    int road = 0;
    float s = 0;        // distance along the road's centre line
    int dir = 1;        // +1 along the points, -1 against them
    float speed = 0;    // m/s
    float cruise = 10;  // m/s wanted on a free road
    bool crashed = false;
    float crashedTime = 0;  // s since the crash

    // Puts the car on a lane at once (pose snapped, driving again).
    void Place(int roadIndex, float distance, int direction);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

    Rigidbody* body() const { return body_.get(); }

private:
    void crash();
    Ref<Rigidbody> body_;
};

}  // namespace sp
