#pragma once
// Test rigs of the race family: a hover car from the game's own prefab on a ground of
// the test's choosing, and a race level loaded as the race menu loads it.
#include <string>

#include "content/race/HoverCar.h"
#include "content/race/RaceContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/GameManager.h"
#include "race/PlayerInput.h"
#include "race/RuntimeData.h"
#include "race/VehicleMovement.h"
#include "support/game/GameTest.h"

namespace sp::test {

struct HoverRig : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        start();
    }
    // A static box of the ground layer, its top face through `top`, tilted `pitch` degrees
    // about the x axis.
    static GameObject* slab(Vector3 top, float pitch = 0, float size = 400) {
        GameObject* g = GameObject::Create("Slab");
        g->layer = 9;
        Quaternion r = Quaternion::Euler(pitch, 0, 0);
        g->transform()->SetPositionAndRotation(top - r * Vector3(0, 1, 0), r);
        g->AddComponent<BoxCollider>()->SetSize(Vector3(size, 2, size));
        return g;
    }
    // The game's hover car (player car 0, or an opponent), at `at` facing `yaw`.
    static GameObject* hoverCar(Vector3 at, float yaw = 0, bool opponent = false) {
        Prefab p = opponent ? HoverCar::OpponentPrefab(0) : HoverCar::PlayerPrefab(0);
        return Runtime::Current().Instantiate(p, at, Quaternion::Euler(0, yaw, 0));
    }
};

// A race level of the game's table, loaded the way the race menu loads it.
struct RaceRig : GameTest {
    uint32_t seed = 0;
    bool keepSave = true;  // false: no data folder, the race save stays in memory
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        if (seed) o.seed = seed;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        if (keepSave) dataDir();
        start();
        RaceContent::Register();
    }
    void load(int level) {
        ASSERT_TRUE(RaceContent::SelectLevel(level));
        rt->LoadSceneNow(RuntimeData::Instance()->levels[size_t(level)].sceneName);
        frames(2);
    }
    GameManager* gm() const { return GameManager::InstanceIfAny(); }
    Car* player() const { return gm() ? gm()->playerCar.get() : nullptr; }
    void release() { seconds(GameManager::kStartDelay + 0.1f); }
};

}  // namespace sp::test
