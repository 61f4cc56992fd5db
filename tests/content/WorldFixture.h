#pragma once
// The shipped open world, read once per test suite (reading and levelling the landscape
// takes a few hundred milliseconds), and optionally built into a throwaway runtime so
// physics queries see its ground, bridges and props.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/world/GameplayWorld.h"
#include "content/world/WorldDataLoader.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace sp::test {

inline std::string shippedWorldDir() { return std::string(SP_SOURCE_DIR) + "/data/world"; }

inline RuntimeOptions quietRuntime() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    return o;
}

// Data only.
struct ShippedWorld : ::testing::Test {
    static inline std::unique_ptr<WorldData> world;
    static void SetUpTestSuite() { world = std::make_unique<WorldData>(WorldDataLoader::Load(shippedWorldDir())); }
    static void TearDownTestSuite() { world.reset(); }
    const WorldData& W() const { return *world; }
};

// Data built into a runtime (no renderer: the meshes are made, nothing is drawn).
struct BuiltWorld : ::testing::Test {
    static inline std::unique_ptr<WorldData> world;
    static inline std::unique_ptr<Runtime> rt;
    static inline GameplayWorldObjects objects;
    static void SetUpTestSuite() {
        world = std::make_unique<WorldData>(WorldDataLoader::Load(shippedWorldDir()));
        rt = std::make_unique<Runtime>(quietRuntime());
        objects = GameplayWorld::Build(*world);
        rt->Tick(1.0f / 45.0f);
        Physics::SyncTransforms();
    }
    static void TearDownTestSuite() {
        objects = {};
        rt.reset();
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
