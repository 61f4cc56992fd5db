#pragma once
// Shared set-up of the helicopter's tests: a throwaway runtime with the game's static
// state reset around each test, a flat landing ground (layer 9), walls and water, the
// real helicopter prefab and a stand-in for the mission flow that records the losses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "air/HelicopterController.h"
#include "content/HelicopterPrefab.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "vehicle/IMissionFlow.h"

namespace sp::helitest {

struct MissionFlowProbe : Component, IMissionFlow {
    int lost = 0;
    void LostMission() override { ++lost; }
    void onClickAbortMission() override {}
    void onClickWinEndMission() override {}
    void onClickMissionsHide() override {}
};

struct HeliRig : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    MissionFlowProbe* flow = nullptr;

    void SetUp() override {
        Config::ResetToDefaults();
        EventManager::OnPlayerSpawned.Clear();
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 3;
        o.screenWidth = 800;
        o.screenHeight = 480;
        rt = std::make_unique<Runtime>(o);
        flow = GameObject::Create("Missions")->AddComponent<MissionFlowProbe>();
    }
    void TearDown() override {
        rt.reset();
        EventManager::OnPlayerSpawned.Clear();
        Config::ResetToDefaults();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) rt->Tick(0.02f);
    }
    void seconds(float s) { steps(int(s / 0.02f + 0.5f)); }

    GameObject* ground(float size = 400) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = 9;
        g->transform()->SetPosition(Vector3(-size / 2, 0, -size / 2));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(size, size, 3));
        return g;
    }
    GameObject* block(const char* name, int layer, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform()->SetPosition(at);
        BoxCollider* b = g->AddComponent<BoxCollider>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        return g;
    }
    HelicopterController* heli(const Vector3& at = Vector3(0, 0.05f, 0), float yaw = 0) {
        GameObject* h = Instantiate(HelicopterPrefab::PrefabOf(), at, Quaternion::Euler(0, yaw, 0));
        return h->GetComponent<HelicopterController>();
    }
    // A helicopter already flying at `at`, at full hover power, the sticks let go.
    HelicopterController* flying(const Vector3& at) {
        HelicopterController* h = heli(at);
        steps(1);
        h->StartAir();
        h->SpeedEngine = h->baseGravity;
        h->EngineStatus = HelicopterController::Engine_MAX;
        h->hMove = Vector2::zero();  // the ground step left them one decay step off zero
        h->hStrafe = h->hAltitude = 0;
        return h;
    }
    static void runMission(int type) {
        auto m = std::make_shared<OneMission>();
        m->Id = 101;
        m->Type = type;
        Config::currentMISSION = m;
        Config::MissionStep = Config::mstepInGame;
        Config::Step = Config::stepInGame;
    }
};

}  // namespace sp::helitest
