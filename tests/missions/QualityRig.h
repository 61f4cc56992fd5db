#pragma once
// Shared set-up of the control-layout, quality, frame-rate guard, world-limit and star
// tests: a throwaway runtime (prefs in memory unless a test asks for a data folder), the
// game's static state reset around each test, and small builders for the scene objects
// these components look for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "support/game/GameTest.h"
#include "vehicle/MyPlayerManager.h"

namespace sp::qualitytest {

struct QualityRig : test::GameTest {
    virtual RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 7;
        return o;
    }

    // A data folder of this test's own, the preferences kept in it (across restart()).
    void persistent() { dataDir(true); }
    // The game closes and opens again on the same data folder.
    void restart() { relaunch(); }
    void frames(int n, float dt = 1.0f / 45.0f) { GameTest::frames(n, dt); }

    Camera* mainCamera(Vector3 at = Vector3::zero()) {
        GameObject* go = object("Main Camera", nullptr, at);
        go->tag = "MainCamera";
        return go->AddComponent<Camera>();
    }

    // A player car stand-in: the root component the game knows the car by, a floating
    // body on the player's layer (8), and optionally a detailed interior. Announced as
    // start-up announces a spawned car.
    MyPlayerManager* spawnPlayer(Vector3 at = Vector3::zero(), bool interior = false) {
        rt->BeginBuild();
        GameObject* car = object("Player", nullptr, at);
        car->tag = "Player";
        car->layer = 8;
        car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.4f});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        auto* root = car->AddComponent<MyPlayerManager>();
        if (interior) root->InteriorHD = object("InteriorHD", car->transform(), at);
        rt->EndBuild();
        rb->SetDrag(0);
        rb->SetAngularDrag(0);
        Config::MyPlayer = root;
        EventManager::OnPlayerSpawned.Raise(car);
        return root;
    }
};

}  // namespace sp::qualitytest
