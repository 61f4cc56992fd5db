#pragma once
// Shared set-up of the helicopter's tests, on the game's test fixture (a throwaway runtime
// on an 800 x 480 screen, the game's static state reset around each test): a flat landing
// ground (layer 9), walls and water, the real helicopter prefab and a stand-in for the
// mission flow that records the losses.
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
#include "support/game/GameTest.h"
#include "vehicle/IMissionFlow.h"

namespace sp::helitest {

struct MissionFlowProbe : Component, IMissionFlow {
    int lost = 0;
    void LostMission() override { ++lost; }
    void onClickAbortMission() override {}
    void onClickWinEndMission() override {}
    void onClickMissionsHide() override {}
};

struct HeliRig : test::GameTest {
    MissionFlowProbe* flow = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 3;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        flow = GameObject::Create("Missions")->AddComponent<MissionFlowProbe>();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) rt->Tick(0.02f);
    }
    void seconds(float s) { steps(int(s / 0.02f + 0.5f)); }

    GameObject* ground(float size = 400) { return flatGround(size); }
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
