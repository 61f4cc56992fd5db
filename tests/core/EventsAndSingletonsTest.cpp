// The spawn event (late subscribers, dead owners, re-entrancy) and the scene plumbing:
// DontDestroy, EventManager, SceneSingleton and PersistentSingleton across scene loads.
#include <gtest/gtest.h>

#include <vector>

#include "CoreFixture.h"
#include "core/DontDestroy.h"
#include "core/EventManager.h"
#include "core/PersistentSingleton.h"
#include "core/SceneSingleton.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace sp;
using sp::test::CoreFixture;

namespace {

// Subscribes with itself as owner, so OnDisable can unsubscribe by pointer without keeping an id.
// If a player already exists, the handler runs inside Subscribe, so seen can be filled by the time
// AddComponent returns.
struct Listener : Component {
    std::vector<GameObject*> seen;
    void OnEnable() override {
        EventManager::OnPlayerSpawned.Subscribe([this](GameObject* p) { seen.push_back(p); }, this);
    }
    void OnDisable() override { EventManager::OnPlayerSpawned.Unsubscribe(this); }
};

using Events = CoreFixture;

TEST_F(Events, RaiseReachesEveryHandlerOnce) {
    // Handlers run in the order they subscribed. They capture locals of the test by reference, and
    // the fixture clears the static list afterwards so that none is called later.
    std::vector<int> order;
    EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) { order.push_back(1); });
    EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) { order.push_back(2); });
    GameObject* car = GameObject::Create("Player");
    EventManager::OnPlayerSpawned.Raise(car);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Events, RaiseWithoutHandlersDoesNothing) {
    EXPECT_NO_FATAL_FAILURE(EventManager::OnPlayerSpawned.Raise(GameObject::Create("Player")));
    EXPECT_EQ(EventManager::OnPlayerSpawned.handlerCount(), 0);
}

TEST_F(Events, LateSubscriberGetsTheExistingPlayerAtOnceAndLaterSpawnsToo) {
    GameObject* first = GameObject::Create("Player");
    // Nobody listens yet, but the event remembers this car as its current player and hands it to
    // later subscribers.
    EventManager::OnPlayerSpawned.Raise(first);

    // A mission object created after the spawn.
    auto* l = GameObject::Create("Mission")->AddComponent<Listener>();
    ASSERT_EQ(l->seen.size(), 1u);
    EXPECT_EQ(l->seen[0], first);

    GameObject* second = GameObject::Create("Player");
    EventManager::OnPlayerSpawned.Raise(second);
    ASSERT_EQ(l->seen.size(), 2u);
    EXPECT_EQ(l->seen[1], second);
}

TEST_F(Events, NoLateCallOnceThePlayerIsGone) {
    GameObject* car = GameObject::Create("Player");
    EventManager::OnPlayerSpawned.Raise(car);
    Destroy(car);
    // The tick lets the destruction finish. After it the event must report no current player, or
    // the listener below would be handed a dead object.
    rt->Tick(0.02f);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), nullptr);
    auto* l = GameObject::Create("Mission")->AddComponent<Listener>();
    EXPECT_TRUE(l->seen.empty());
}

TEST_F(Events, DisabledAndDestroyedSubscribersAreNotCalled) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    // Deactivating the object runs OnDisable, which unsubscribes this listener.
    a->gameObject()->SetActive(false);
    // Destroyed without OnDisable reaching an unsubscribe: the owner link drops it.
    GameObject* c = GameObject::Create("C");
    int calls = 0;
    // This handler is a plain lambda owned by the object c, with no component to unsubscribe it.
    EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) { ++calls; }, c);
    DestroyImmediate(c);

    EventManager::OnPlayerSpawned.Raise(GameObject::Create("Player"));
    EXPECT_TRUE(a->seen.empty());
    EXPECT_EQ(b->seen.size(), 1u);
    EXPECT_EQ(calls, 0);
    // Of the three subscriptions only b's is left, so the dropped ones are really gone from the
    // count and not just skipped.
    EXPECT_EQ(EventManager::OnPlayerSpawned.handlerCount(), 1);
}

TEST_F(Events, HandlersMayChangeTheListWhileBeingCalled) {
    int late = 0, removed = 0;
    // Declared before the first handler because that handler captures it by reference. The id is
    // filled in by the second Subscribe, still ahead of the raise that reads it.
    int victim = 0;
    // While the raise is running, this handler removes the one due next and adds another. The
    // removed one must not get its turn. The new one is served at once because the current player
    // is already set, so the raise must not reach it again.
    EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) {
        EventManager::OnPlayerSpawned.Unsubscribe(victim);
        EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) { ++late; });
    });
    victim = EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) { ++removed; });
    EventManager::OnPlayerSpawned.Raise(GameObject::Create("Player"));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(late, 1);  // called at once on subscribing, not a second time by the raise
}

// Scene B is empty, so whatever is found after the second load was carried over from A. Events has
// no DontDestroy, which shows that EventManager keeps its own object alive. Child survives through
// its parent, and Plain proves that the load does clear ordinary objects.
TEST_F(Events, EventManagerAndDontDestroySurviveSceneLoads) {
    rt->RegisterScene("A", 0, [] {
        GameObject::Create("Events")->AddComponent<EventManager>();
        GameObject* keep = GameObject::Create("Keep");
        keep->AddComponent<DontDestroy>();
        GameObject::Create("Child", keep->transform());
        GameObject::Create("Plain");
    });
    rt->RegisterScene("B", 1, [] {});
    rt->LoadSceneNow("A");
    rt->LoadSceneNow("B");
    EXPECT_NE(GameObject::Find("Events"), nullptr);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_NE(GameObject::Find("Keep/Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
}

// ----- singletons -----

struct Manager : SceneSingleton<Manager> {
    // Tells an instance built by a scene (set to 5) from one the accessor makes by itself (0).
    int value = 0;
};
struct Services : PersistentSingleton<Services> {
    // Set to 42 on the first instance, so a copy from a later load would show up with 0.
    int tag = 0;
};

using Singletons = CoreFixture;

TEST_F(Singletons, SceneSingletonRegistersTheFirstAndLogsDuplicates) {
    Manager* a = GameObject::Create("M1")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    // Capturing starts before the second Manager appears, so it covers both its arrival and the
    // later search.
    LogCapture cap;
    Manager* b = GameObject::Create("M2")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    (void)b;
    // The registered one goes: the accessor searches again and finds several.
    DestroyImmediate(a->gameObject());
    // Two candidates remain, M2 and M3, and the accessor must still settle on the older one.
    GameObject::Create("M3")->AddComponent<Manager>();
    Manager* now = Manager::Instance();
    EXPECT_EQ(now, b);
    EXPECT_TRUE(cap.contains("There is more than one Manager in the scene.")) << cap.all();
}

TEST_F(Singletons, SceneSingletonCreatesOneWhenNoneExists) {
    // With nothing in the scene the accessor builds an object named after the type. The second
    // call must return that same one instead of building another.
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "Manager");
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(Singletons, SceneSingletonIsPerScene) {
    rt->RegisterScene("S", 0, [] { GameObject::Create("M")->AddComponent<Manager>()->value = 5; });
    rt->LoadSceneNow("S");
    // A Ref turns false once its target is destroyed, which a raw pointer could not show. The
    // value 5 on the second instance proves that it came from the reloaded scene and was not made
    // by the accessor.
    Ref<Manager> first = Manager::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, 5);
    rt->LoadSceneNow("S");
    EXPECT_FALSE(first);  // went with its scene; the registration must not dangle
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 5);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(Singletons, PersistentSingletonKeepsTheFirstAcrossLoads) {
    rt->RegisterScene("S", 0, [] { GameObject::Create("Services")->AddComponent<Services>(); });
    rt->LoadSceneNow("S");
    Services* first = Services::Instance();
    ASSERT_NE(first, nullptr);
    first->tag = 42;
    Ref<Services> keep = first;
    rt->LoadSceneNow("S");  // the scene brings a second copy, which removes itself
    // Lets the duplicate finish removing itself before the instances are counted.
    rt->Tick(0.02f);
    ASSERT_TRUE(keep);
    EXPECT_EQ(Services::Instance(), keep.get());
    EXPECT_EQ(Services::Instance()->tag, 42);
    EXPECT_EQ(FindObjectsOfType<Services>().size(), 1u);

    DestroyImmediate(keep->gameObject());
    // Unlike SceneSingleton, this accessor does not create a replacement, so callers must expect
    // null.
    EXPECT_EQ(Services::Instance(), nullptr);
}

}  // namespace
