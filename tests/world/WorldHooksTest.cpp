// The open world takes the distance markers, the bonus stars and the world limits
// through its build hooks, as the gameplay scene attaches them.
#include <gtest/gtest.h>

#include <memory>

#include "content/world/GameplayWorld.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "missions/ManageLimit.h"
#include "missions/ManageQuality.h"
#include "missions/RepousseLimite.h"
#include "missions/StarsMain.h"
#include "missions/StarsOne.h"
#include "support/game/GameTest.h"
#include "world/ManageObject.h"

namespace sp {
namespace {

// Checks that components attached through the world's build hooks end up working in a running
// scene. Each hook adds its component and stores a pointer or a count in a local of the test, and
// the assertions later read those locals. The world and its object manager are built in one build
// block and the car in a second one, after which the spawn event is raised and frames are run. The
// first checks use the car near the origin, the last ones use it moved past the push limit. The
// fixture fixes the seed and puts the screen size back to the plain runtime defaults.
struct WorldHooksFixture : test::GameTest {
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 2;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
    }
};

TEST_F(WorldHooksFixture, TheGameplayWorldTakesMarkersStarsAndLimits) {
    WorldData data = GameplayWorld::Load();
    ASSERT_TRUE(data.loaded);

    rt->BeginBuild();
    auto* quality = GameObject::Create("Fps")->AddComponent<ManageQuality>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->AddComponent<Camera>();

    StarsMain* stars = nullptr;
    ManageLimit* limit = nullptr;
    std::vector<RepousseLimite*> pushes;
    int marked = 0;
    WorldHooks hooks;
    hooks.environment = false;
    hooks.onMainStars = [&](GameObject* g) { stars = StarsMain::Attach(g); };
    // This passes the value `stars` holds when the hook runs, so the main stars hook has to run
    // first; otherwise the bonus star is attached with null.
    hooks.onBonusStar = [&](GameObject* g, const StarData& s) { StarsOne::Attach(g, s.id, stars); };
    hooks.onLimitFence = [&](GameObject* fence, const LimitData& l) {
        // The manager sits above the fence it switches.
        limit = fence->transform()->parent()->gameObject()->AddComponent<ManageLimit>();
        limit->thisGameobject = fence;
        limit->Distance = l.activeBeyond;
    };
    hooks.onPushZone = [&](const PushZoneInfo& z) {
        auto* p = z.volume->AddComponent<RepousseLimite>();
        p->X = z.X;
        p->Z = z.Z;
        p->force = z.force;
        pushes.push_back(p);
    };
    hooks.onPropGroup = [&](GameObject* g, const PropGroupData& d) {
        // Groups for which no marker is attached are left out of the count, so `marked` can be
        // compared with the manager's lists below.
        if (ManageObject::AttachDistanceMarker(g, d.distance)) ++marked;
    };
    GameplayWorldObjects w = GameplayWorld::Build(data, hooks);
    auto* manage = GameObject::Create("ObjectManager")->AddComponent<ManageObject>();
    rt->EndBuild();

    // The player's car, announced as start-up does.
    rt->BeginBuild();
    GameObject* car = GameObject::Create("Player");
    car->layer = 8;
    car->transform()->SetPosition({0, data.GroundHeight(0, 0) + 1, 0});
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.4f});
    // Without gravity the car does not fall from the height of 60 it is given later, before the
    // push is measured.
    car->AddComponent<Rigidbody>()->SetUseGravity(false);
    rt->EndBuild();
    EventManager::OnPlayerSpawned.Raise(car);
    quality->Init();
    rt->RunFrames(3);

    // An ASSERT, because the next line dereferences the pointer and must not run if the hook never
    // did.
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->allStars.size(), data.stars.size());
    EXPECT_EQ(data.stars.size(), 10u);
    // A marker that reached none of the four lists, or two of them, would upset this sum.
    EXPECT_EQ(int(manage->allObjects.size() + manage->allObjectsMini.size() + manage->allObjectsTrack.size() +
                  manage->allObjectsMission.size()),
              marked);
    // Without this, a world with no markers would pass the comparison above as 0 == 0.
    EXPECT_GT(marked, 0);
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(w.markers.limitFence->activeSelf()) << "hidden in the middle of the world";
    EXPECT_EQ(pushes.size(), 4u);

    // Out towards the eastern edge: the fence comes up and the push-back starts.
    car->transform()->SetPosition({data.limits.pushFrom + 20, 60, 0});
    Config::refreshObjectQualityTime = 999;
    rt->RunSeconds(0.5f, 0.02f);
    EXPECT_TRUE(w.markers.limitFence->activeSelf());
    // The car stands on the positive x side, so a push back to the middle shows as negative x
    // velocity; 0.5 s in 0.02 s steps gives it about 25 steps to pass 5.
    EXPECT_LT(car->GetComponent<Rigidbody>()->velocity().x, -5.0f);
}

}  // namespace
}  // namespace sp
