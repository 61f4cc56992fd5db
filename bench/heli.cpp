// Cost of the helicopter's flight model per fixed step: HelicopterController::FixedUpdate
// called directly on a hovering helicopter with every stick held (input smoothing, lift,
// turn, strafe, tilt, turbulence, rotor and sound, the ground ray), without the physics
// step; and one whole fixed step of a runtime with the helicopter flying over a ground
// (the game code plus the physics engine). The same two for the light copter's
// velocity-driven model (CopterPhysique: its fixed step, and a whole runtime step).
#include <benchmark/benchmark.h>

#include "air/AiMove.h"
#include "air/AiPhysique.h"
#include "air/AiPointToPointMove.h"
#include "air/CopterPhysique.h"
#include "air/HelicopterController.h"
#include "air/PlayerMoveCopter.h"
#include "content/HelicopterPrefab.h"
#include "content/LightCopterPrefab.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/TerrainCollider.h"

using namespace sp;

namespace {

struct HeliScene {
    Runtime rt;
    HelicopterController* h = nullptr;
    static RuntimeOptions options() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 1;
        return o;
    }
    HeliScene() : rt(options()) {
        Config::ResetToDefaults();
        GameObject* g = GameObject::Create("Ground");
        g->layer = 9;
        g->transform()->SetPosition(Vector3(-1000, 0, -1000));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(2000, 2000, 3));
        GameObject* go = Instantiate(HelicopterPrefab::PrefabOf(), Vector3(0, 60, 0), Quaternion::identity());
        h = go->GetComponent<HelicopterController>();
        rt.Tick(0.02f);
        h->StartAir();
        h->forceAltitude = 0.1f;
        h->forceForward = 0.6f;
        h->forceRight = 0.3f;
        h->forceStrafe = 0.2f;
        for (int i = 0; i < 20; ++i) rt.Tick(0.02f);
    }
    ~HeliScene() { EventManager::OnPlayerSpawned.Clear(); }
};

void BM_HelicopterFixedStep(benchmark::State& state) {
    HeliScene s;
    for (auto _ : state) s.h->FixedUpdate();
    state.SetLabel("flight model only");
}
BENCHMARK(BM_HelicopterFixedStep)->Unit(benchmark::kMicrosecond);

void BM_HelicopterWorldStep(benchmark::State& state) {
    HeliScene s;
    for (auto _ : state) s.rt.Tick(0.02f);  // one fixed step: the game code and the physics
    state.SetLabel("flight model + physics, one fixed step");
}
BENCHMARK(BM_HelicopterWorldStep)->Unit(benchmark::kMicrosecond);

// The light copter circling over the same ground at its height, turn, forward and strafe
// held.
struct LightCopterScene {
    Runtime rt;
    CopterPhysique* cp = nullptr;
    LightCopterScene() : rt(HeliScene::options()) {
        Config::ResetToDefaults();
        Config::Step = Config::stepInGame;
        GameObject* g = GameObject::Create("Ground");
        g->layer = 9;
        g->transform()->SetPosition(Vector3(-1000, 0, -1000));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(2000, 2000, 3));
        GameObject* go = Instantiate(LightCopterPrefab::PrefabOf(), Vector3(0, 60, 0), Quaternion::identity());
        cp = go->GetComponent<CopterPhysique>();
        rt.Tick(0.02f);
        auto* pm = go->GetComponent<PlayerMoveCopter>();
        pm->Altitude(1);  // lifts off
        pm->Altitude(0);  // holds its height
        pm->Forward(0.8f);
        pm->Turn(0.5f);
        pm->Strafe(0.3f);
        for (int i = 0; i < 20; ++i) rt.Tick(0.02f);
    }
    ~LightCopterScene() {
        EventManager::OnPlayerSpawned.Clear();
        Config::ResetToDefaults();
    }
};

void BM_LightCopterFixedStep(benchmark::State& state) {
    LightCopterScene s;
    for (auto _ : state) s.cp->FixedUpdate();
    state.SetLabel("velocity-driven model only");
}
BENCHMARK(BM_LightCopterFixedStep)->Unit(benchmark::kMicrosecond);

void BM_LightCopterWorldStep(benchmark::State& state) {
    LightCopterScene s;
    for (auto _ : state) s.rt.Tick(0.02f);
    state.SetLabel("velocity-driven model + physics, one fixed step");
}
BENCHMARK(BM_LightCopterWorldStep)->Unit(benchmark::kMicrosecond);

void BM_AiCopterAutopilot(benchmark::State& state) {
    HeliScene s;
    GameObject* ai = Instantiate(Prefab{"AI", [] { return HelicopterPrefab::BuildAi(); }}, Vector3(50, 30, 0),
                                 Quaternion::identity());
    s.rt.Tick(0.02f);
    auto* pilot = ai->GetComponent<AiPointToPointMove>();
    auto* phys = ai->GetComponent<AiPhysique>();
    const Vector3 goal(400, 60, 500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilot->go(goal));
        phys->FixedUpdateMe();
    }
}
BENCHMARK(BM_AiCopterAutopilot)->Unit(benchmark::kMicrosecond);

}  // namespace
