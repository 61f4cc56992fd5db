#pragma once
// A flat test ground and the police sedan, stepped one fixed step per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/IVehicleListener.h"
#include "platform/vehicle/VehicleSettings.h"

namespace sp::test {

// Stands in for the game's car physics adapter: counts the controller's reports.
class ListenerProbe : public Component, public IVehicleListener {
public:
    int driftCalls = 0, driftTrue = 0, crashes = 0;
    bool last = false;
    void UpdateDriftStatus(bool d) override {
        ++driftCalls;
        driftTrue += d;
        last = d;
    }
    void NewCarDamage() override { ++crashes; }
};

struct VehicleFixture : ::testing::Test {
    static RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 11;
        return o;
    }
    Runtime rt{opts()};
    GameObject* car = nullptr;
    CarController* ctl = nullptr;
    Rigidbody* rb = nullptr;
    ListenerProbe* probe = nullptr;

    void ground(float size = 3000) {
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetPosition(Vector3(-size / 2, 0, -size / 2));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(size, size, 3));
    }
    void spawn(int preset, const Vector3& at = Vector3(0, 0, -1000), float yaw = 0) {
        VehicleSettings::SetBehaviorPreset(preset);
        car = Instantiate(CarBuilder::PoliceSedan(), at, Quaternion::Euler(0, yaw, 0));
        ctl = car->GetComponent<CarController>();
        rb = car->GetComponent<Rigidbody>();
        probe = car->AddComponent<ListenerProbe>();
        steps(25);  // settle on the springs
    }
    void steps(int n) { rt.RunFrames(n, 0.02f); }
    // Runs n steps, calling `each` before every step.
    void drive(int n, const std::function<void(int)>& each) {
        for (int i = 0; i < n; ++i) {
            each(i);
            steps(1);
        }
    }
    void inputs(float gas, float brake, float steer, float handbrake) {
        ctl->gasInput = gas;
        ctl->brakeInput = brake;
        ctl->steerInput = steer;
        ctl->handbrakeInput = handbrake;
    }
    float kmh() const { return ctl->speedKmh(); }
    // Full throttle straight ahead until the speed is reached (or time runs out).
    void accelerateTo(float target, int maxSteps = 3000) {
        for (int i = 0; i < maxSteps && kmh() < target; ++i) {
            inputs(1, 0, 0, 0);
            steps(1);
        }
    }
    void holdSpeed(float target, int n) {
        drive(n, [&](int) { inputs(kmh() < target ? 0.6f : 0.0f, 0, 0, 0); });
    }
};

}  // namespace sp::test
