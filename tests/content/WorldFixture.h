#pragma once
// The shipped open world, read once per test suite (reading and levelling the landscape
// takes a few hundred milliseconds), and optionally built into a throwaway runtime so
// physics queries see its ground, bridges and props. All on the game's fixture.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "content/world/GameplayWorld.h"
#include "content/world/WorldDataLoader.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "support/game/GameTest.h"

namespace sp::test {

inline std::string shippedWorldDir() { return std::string(SP_SOURCE_DIR) + "/data/world"; }

// The runtime these tests were written on: in-memory preferences, seed 1, the default
// 1280 x 720 screen.
inline RuntimeOptions quietRuntime() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

// The game's fixture with start() making that runtime.
struct QuietGameTest : GameTest {
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = quietRuntime().seed;
        o.screenWidth = quietRuntime().screenWidth;
        o.screenHeight = quietRuntime().screenHeight;
        return o;
    }
};

// Data only; each test has the game's fixture around it.
struct ShippedWorld : GameTest {
    static inline std::unique_ptr<WorldData> world;
    static void SetUpTestSuite() { world = std::make_unique<WorldData>(WorldDataLoader::Load(shippedWorldDir())); }
    static void TearDownTestSuite() { world.reset(); }
    const WorldData& W() const { return *world; }
};

// Data built into one runtime for the whole suite (no renderer: the meshes are made,
// nothing is drawn); the static state is reset around the suite.
struct BuiltWorld : GameSuiteTest {
    static inline std::unique_ptr<WorldData> world;
    static inline GameplayWorldObjects objects;
    static void SetUpTestSuite() {
        world = std::make_unique<WorldData>(WorldDataLoader::Load(shippedWorldDir()));
        StartSuite(quietRuntime());
        objects = GameplayWorld::Build(*world);
        rt->Tick(1.0f / 45.0f);
        Physics::SyncTransforms();
    }
    static void TearDownTestSuite() {
        objects = {};
        EndSuite();
        world.reset();
    }
    const WorldData& W() const { return *world; }

    // The first surface below (x, z) on the ground layer; NaN when none.
    static float GroundBelow(float x, float z, float from = 400.0f) {
        RaycastHit hit;
        if (Physics::Raycast(Vector3(x, from, z), Vector3::down(), hit, from + 100.0f, 1 << 9,
                             QueryTriggerInteraction::Ignore))
            return hit.point.y;
        return std::numeric_limits<float>::quiet_NaN();
    }
};

}  // namespace sp::test
