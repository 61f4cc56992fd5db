// The world limits: the warning fence shown past 1250 m on x or z, and the push-back
// volumes at the edge.
#include <gtest/gtest.h>

#include "QualityRig.h"
#include "engine/physics/SphereCollider.h"
#include "missions/ManageLimit.h"
#include "missions/ManageQuality.h"
#include "missions/RepousseLimite.h"

namespace sp::qualitytest {
namespace {

struct LimitWorldEdge : QualityRig {};

TEST_F(LimitWorldEdge, FenceShowsExactlyBeyondTheLimitOnRefreshFrames) {
    start();
    rt->BeginBuild();
    // The quality manager comes first in the scene, so every check sees its pulse in the
    // frame it is raised.
    object("Fps")->AddComponent<ManageQuality>();
    GameObject* limits = object("Limits");
    auto* manage = limits->AddComponent<ManageLimit>();
    GameObject* fence = object("Fence", limits->transform());
    rt->EndBuild();
    MyPlayerManager* car = spawnPlayer();
    Transform* t = car->transform();
    frames(2);
    ASSERT_EQ(manage->thisGameobject.get(), fence);
    EXPECT_FALSE(fence->activeSelf()) << "near the centre the fence is hidden";

    struct Case {
        Vector3 at;
        bool shown;
    } cases[] = {
        {{1250, 0, 0}, false},    {{1250.5f, 0, 0}, true},  {{0, 0, -1250.5f}, true},
        {{-1251, 0, 1251}, true}, {{900, 50, -900}, false}, {{0, 3000, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        t->SetPosition(c.at);
        Config::refreshObjectQualityTime = 999;  // as after a teleport
        frames(1);
        EXPECT_EQ(fence->activeSelf(), c.shown);
        EXPECT_EQ(manage->isActive, c.shown);
    }

    // Between refresh frames nothing is switched.
    t->SetPosition({2000, 0, 0});
    frames(2);
    EXPECT_FALSE(fence->activeSelf());
    frames(50);
    EXPECT_TRUE(fence->activeSelf()) << "the next pulse sees the car outside";
}

TEST_F(LimitWorldEdge, PushBackAcceleratesThePlayersBodyOncePerStep) {
    start();
    // A volume east of the limit pushing west at 30 m/s2.
    RepousseLimite* push = RepousseLimite::Build("LimitEast", nullptr, {1430, 0, 0}, {140, 60, 400}, -1, 0, 30);
    MyPlayerManager* car = spawnPlayer({1400, 0, 0});
    // A second collider on the car: still one push per step.
    GameObject* bumper = object("Bumper", car->transform(), {1400, 0, 2.5f});
    bumper->layer = 8;
    bumper->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = car->GetComponent<Rigidbody>();
    ASSERT_EQ(push->rbPlayer.get(), body) << "the spawned car's body is the one pushed";

    // Something else in the volume is left alone.
    GameObject* crate = object("Crate", nullptr, {1400, 0, 40});
    crate->AddComponent<BoxCollider>()->SetSize(Vector3::one());
    auto* crateBody = crate->AddComponent<Rigidbody>();
    crateBody->SetUseGravity(false);

    rt->RunSeconds(1.0f, 0.02f);
    const Vector3 v = body->velocity();
    // About a second of 30 m/s2 (the first step only notices the car).
    EXPECT_NEAR(v.x, -30.0f, 1.5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    EXPECT_NEAR(crateBody->velocity().magnitude(), 0.0f, 1e-4f);

    // Out of the volume the push stops (after the one step that still follows the last
    // step inside).
    car->transform()->SetPosition({1200, 0, 0});
    rt->RunSeconds(0.1f, 0.02f);
    body->SetVelocity(Vector3::zero());
    rt->RunSeconds(0.5f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(push->activeRepousse);
}

}  // namespace
}  // namespace sp::qualitytest
