// A car shoved sideways by another car (the traffic) is not drifting: no drift starts and
// no points are scored, standing, rolling or cruising (the driver's own slides are in
// DriveFeelTest).
#include "CarRig.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

using namespace sp;
using namespace sp::cartest;

namespace {

// A kinematic car body moved sideways at a steady speed, as a traffic car that rams.
struct Rammer : Component {
    Vector3 velocity;
    void FixedUpdate() override {
        if (Rigidbody* rb = GetComponent<Rigidbody>())
            rb->MovePosition(rb->position() + velocity * Time::fixedDeltaTime());
    }
};

struct Shove : CarRig {};

TEST_F(Shove, ACarPushedSidewaysScoresNoDrift) {
    Config::MODE_DRIFT = true;
    Config::PadMode = 1;
    VehicleSettings::SetBehaviorPreset(3);
    panel();
    ground(600);
    struct Case {
        const char* name;
        float rollSpeed;  // m/s the police car rolls forward when hit
    };
    for (const Case& k : {Case{"standing", 0.0f}, Case{"rolling", 6.0f}, Case{"cruising", 12.0f}}) {
        SCOPED_TRACE(k.name);
        GameObject* car = playerCar(Vector3(0, 0, 0));
        frames(40);
        Config::Step = Config::stepInGame;
        CarPhysics* cp = car->GetComponent<CarPhysics>();
        Rigidbody* body = car->GetComponent<Rigidbody>();
        body->SetVelocity(car->transform()->forward() * k.rollSpeed);
        // A traffic car hits its right side at 7 m/s and pushes on: the knock sends it sliding.
        GameObject* other = GameObject::Create("TrafficCar");
        other->tag = "TrafficCar";
        other->transform()->SetPosition(Vector3(1.95f, 0.8f, 0.0f));  // touching its right side
        auto* box = other->AddComponent<BoxCollider>();
        box->SetSize(Vector3(4.4f, 1.4f, 1.8f));  // a long side: it keeps pushing a rolling car
        auto* rb = other->AddComponent<Rigidbody>();
        rb->SetMass(1100);
        rb->SetIsKinematic(true);
        other->AddComponent<Rammer>()->velocity = Vector3(-7, 0, 0);
        const Vector3 before = car->transform()->position();
        body->SetVelocity(car->transform()->forward() * k.rollSpeed + Vector3(-7, 0, 0));
        bool drifted = false;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            drifted = drifted || cp->isDrifting;
        }
        EXPECT_GT(std::fabs(car->transform()->position().x - before.x), 2.0f) << "it was shoved";
        EXPECT_FALSE(drifted);
        EXPECT_EQ(cp->driftPointTotal, 0);
        Destroy(other);
        Destroy(car);
        frames(2);
    }
}

}  // namespace
