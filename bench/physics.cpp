// Cost of one fixed step with 1, 8 (a player and 7 traffic cars) and 30 cars driving on a
// hilly heightfield among 500 static boxes.
//   BM_FixedStep:   a whole frame that runs exactly one fixed step (controllers + physics)
//   BM_PhysicsStep: the physics module's step alone (sync, wheels, Bullet, callbacks)
// Goal on the reference machine: <= 15 us for 1 car and <= 60 us for 8 cars per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace sp {
namespace {

struct Scene {
    std::unique_ptr<Runtime> rt;
    std::vector<CarController*> cars;
    TerrainCollider* terrain = nullptr;

    explicit Scene(int carCount) {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 42;
        rt = std::make_unique<Runtime>(o);
        // 1 km square, 257 x 257 samples of rolling hills up to about 12 m.
        auto data = std::make_shared<TerrainData>();
        data->resolutionX = data->resolutionZ = 257;
        data->size = Vector3(1000, 0, 1000);
        for (int j = 0; j < 257; ++j)
            for (int i = 0; i < 257; ++i)
                data->heights.push_back(6 + 4 * std::sin(float(i) * 0.05f) * std::cos(float(j) * 0.04f) +
                                        2 * std::sin(float(i + 2 * j) * 0.013f));
        GameObject* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition(Vector3(-500, 0, -500));
        terrain = ground->AddComponent<TerrainCollider>();
        terrain->SetTerrainData(data);
        for (int k = 0; k < 500; ++k) {
            Vector3 p(Random::Range(-480.0f, 480.0f), 0, Random::Range(-480.0f, 480.0f));
            Vector3 size(Random::Range(1.0f, 4.0f), Random::Range(1.0f, 3.0f), Random::Range(1.0f, 4.0f));
            p.y = terrain->SampleHeight(p) + size.y * 0.5f;
            GameObject* b = GameObject::Create("Box");
            b->transform()->SetPosition(p);
            b->transform()->SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
            b->AddComponent<BoxCollider>()->SetSize(size);
        }
        VehicleSettings::SetBehaviorPreset(5);
        for (int c = 0; c < carCount; ++c) {
            float a = 2 * Mathf::PI * float(c) / float(carCount);
            Vector3 p(300 * std::cos(a), 0, 300 * std::sin(a));
            p.y = terrain->SampleHeight(p) + 0.3f;
            GameObject* car = Instantiate(CarBuilder::PoliceSedan(), p, Quaternion::Euler(0, float(c) * 37, 0));
            auto* ctl = car->GetComponent<CarController>();
            ctl->speedCap = 60;
            cars.push_back(ctl);
        }
        drive();
        rt->RunFrames(100, 0.02f);  // settle and get going
    }
    void drive() {
        for (CarController* c : cars) {
            c->gasInput = 0.7f;
            c->steerInput = 0.2f;
        }
    }
};

void BM_FixedStep(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.drive();
        scene.rt->Tick(0.02f);  // exactly one fixed step
    }
    state.counters["cars"] = double(state.range(0));
}

void BM_PhysicsStep(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::Get(*scene.rt);
    for (auto _ : state) world.FixedStep(0.02f);
    state.counters["cars"] = double(state.range(0));
}

BENCHMARK(BM_FixedStep)->Arg(1)->Arg(8)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(8)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp
