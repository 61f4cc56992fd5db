// Delayed calls, timed sequences and background scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace sp;

namespace {

// Checks work that is spread over frames: delayed and repeating Invoke calls, coroutines that wait
// on time, frames or conditions, and scene loads that finish in the background. Each test starts
// such work on a component or on the Runtime, moves time on with Tick, RunFrames or RunSeconds,
// and then looks at counters that its lambdas changed by reference. Nothing runs between those
// calls, so the counters show exactly which frames did the work. Several tests freeze timeScale,
// or stop or destroy the owner, to show when pending work pauses and when it is dropped.
struct Scheduling : ::testing::Test {
    static RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 1;
        o.asyncLoadFrames = 5;
        return o;
    }
    Runtime rt{opts()};
    // A plain Component is enough to own delayed calls and coroutines, which end with it or its
    // object.
    Component* host() { return GameObject::Create("host")->AddComponent<Component>(); }
};

TEST_F(Scheduling, InvokeFiresOnceAfterScaledDelayAndFreezesWithTimeScale) {
    Component* c = host();
    int fired = 0;
    c->Invoke("Go", 1.0f, [&] { ++fired; });
    EXPECT_TRUE(c->IsInvoking("Go"));
    rt.RunSeconds(0.9f, 0.02f);
    EXPECT_EQ(fired, 0);
    rt.time().timeScale = 0;
    rt.RunSeconds(2.0f, 0.02f);
    EXPECT_EQ(fired, 0);
    rt.time().timeScale = 1;
    // Frozen time does not count, so the scaled total is 0.9 + 0.2 = 1.1, just past the delay of
    // 1.0.
    rt.RunSeconds(0.2f, 0.02f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(c->IsInvoking("Go"));
    rt.RunSeconds(2.0f, 0.02f);
    EXPECT_EQ(fired, 1);
}

TEST_F(Scheduling, InvokeRepeatingAndCancelByNameOrAll) {
    Component* c = host();
    int a = 0, b = 0;
    c->InvokeRepeating("A", 0.0f, 0.5f, [&] { ++a; });
    c->Invoke("B", 0.3f, [&] { ++b; });
    c->Invoke("B2", 0.3f, [&] { ++b; });
    // The extra 0.01 keeps the call due at 1.0 inside the run. B and B2 both raise b, so it
    // reaches 2.
    rt.RunSeconds(1.01f, 0.01f);  // A at 0, 0.5, 1.0
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    c->CancelInvoke("A");
    rt.RunSeconds(1.0f, 0.01f);
    EXPECT_EQ(a, 3);
    c->InvokeRepeating("A", 0.1f, 0.1f, [&] { ++a; });
    c->Invoke("B", 0.1f, [&] { ++b; });
    // Without a name this drops every pending call of the component, both the repeating A and the
    // single B, before either has fired.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    rt.RunSeconds(1.0f, 0.01f);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
}

TEST_F(Scheduling, InvokeDroppedWhenOwnerDestroyed) {
    Component* c = host();
    int fired = 0;
    c->Invoke("X", 0.1f, [&] { ++fired; });
    // The object goes at the end of the next frame, long before the 0.1 delay is over, and the
    // pending call goes with it.
    Destroy(c->gameObject());
    rt.RunSeconds(0.5f, 0.02f);
    EXPECT_EQ(fired, 0);
}

TEST_F(Scheduling, RealtimeWaitsGoOnWhileScaledTimeIsFrozen) {
    Component* c = host();
    std::vector<std::string> steps;
    // A coroutine lambda reads its captures from the lambda object, not from a copy in the
    // coroutine, so seq has to stay alive as long as the sequence may resume.
    auto seq = [&]() -> Coroutine {
        steps.push_back("begin");
        co_await WaitForSecondsRealtime{0.5f};
        steps.push_back("real");
        co_await WaitForSeconds{0.5f};
        steps.push_back("scaled");
    };
    c->StartCoroutine(seq());
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));  // runs at once up to the first wait
    rt.time().timeScale = 0;
    // Scaled time stands still, yet 0.6 real seconds end the 0.5 realtime wait. The sequence then
    // stops at the scaled wait until timeScale is 1 again.
    rt.RunSeconds(0.6f, 0.02f);
    EXPECT_EQ(steps.size(), 2u);
    rt.RunSeconds(2.0f, 0.02f);
    EXPECT_EQ(steps.size(), 2u);  // scaled wait frozen
    rt.time().timeScale = 1;
    rt.RunSeconds(0.6f, 0.02f);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Scheduling, NestedSequenceFrameWaitAndStop) {
    Component* c = host();
    int inner = 0, outer = 0;
    auto child = [&]() -> Coroutine {
        ++inner;
        co_await NextFrame{};
        ++inner;
    };
    auto parent = [&]() -> Coroutine {
        // The child runs at once up to its NextFrame, so inner is 1 after the start. One tick
        // later the child ends and the parent goes on in the same frame, giving inner 2 and outer
        // 1.
        co_await child();
        ++outer;
        co_await WaitUntil{[&] { return inner >= 10; }};
        ++outer;
    };
    auto h = c->StartCoroutine(parent());
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
    rt.Tick(0.01f);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 1);
    EXPECT_TRUE(h->running);
    c->StopCoroutine(h);
    // Makes the awaited condition true after the stop, so a sequence that was still being polled
    // would raise outer to 2.
    inner = 10;
    rt.Tick(0.01f);
    EXPECT_EQ(outer, 1);
    EXPECT_FALSE(h->running);
}

TEST_F(Scheduling, SequencesStopWhenObjectDeactivatedOrDestroyed) {
    Component* c = host();
    int ticks = 0;
    auto loop = [&]() -> Coroutine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto h = c->StartCoroutine(loop());
    rt.RunFrames(3, 0.01f);
    // The first pass runs inside StartCoroutine and each of the three frames adds one: 1 + 3 = 4.
    EXPECT_EQ(ticks, 4);
    c->gameObject()->SetActive(false);
    rt.RunFrames(3, 0.01f);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(h->running);
    // Activation does not resume the stopped loop; it has to be started anew.
    c->gameObject()->SetActive(true);
    auto h2 = c->StartCoroutine(loop());
    Destroy(c->gameObject());
    rt.RunFrames(3, 0.01f);
    // The new start makes 5. Destroy waits for the end of the frame, so the loop runs once more in
    // the first frame for 6 and is then stopped.
    EXPECT_EQ(ticks, 6);
    EXPECT_FALSE(h2->running);
}

TEST_F(Scheduling, HeldBackgroundLoadStopsAtNinetyPercentUntilReleased) {
    int built = 0;
    rt.RegisterScene("Menu", 0, [] { GameObject::Create("menuThing"); });
    rt.RegisterScene("World", 1, [&] {
        ++built;
        GameObject::Create("worldThing");
    });
    rt.LoadSceneNow("Menu");
    auto op = rt.LoadSceneAsync("World");
    // Must be cleared before any frames run, or the load would go on to switch scenes by itself.
    op->allowSceneActivation = false;
    int completedCalls = 0;
    op->completed.push_back([&](AsyncOperation&) { ++completedCalls; });
    rt.RunFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(built, 0);
    EXPECT_NE(GameObject::Find("menuThing"), nullptr);
    op->allowSceneActivation = true;
    // A single frame after the release builds the new scene, removes the old one and calls the
    // completion callback.
    rt.Tick(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(GameObject::Find("menuThing"), nullptr);
    EXPECT_NE(GameObject::Find("worldThing"), nullptr);
    EXPECT_EQ(rt.activeScene()->name, "World");
}

TEST_F(Scheduling, ACancelledLoadNeverBuildsItsScene) {
    int built = 0;
    rt.RegisterScene("Menu", 0, [] { GameObject::Create("menuThing"); });
    rt.RegisterScene("World", 1, [&] { ++built; });
    rt.LoadSceneNow("Menu");
    int completedCalls = 0;
    // Held at 90 %, and let go in the very frame it is cancelled.
    for (bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go first" : "held");
        auto op = rt.LoadSceneAsync("World");
        op->allowSceneActivation = false;
        op->completed.push_back([&](AsyncOperation&) { ++completedCalls; });
        rt.RunFrames(20, 0.02f);
        if (letGo) {
            op->allowSceneActivation = true;
            // The switch is queued by the frame's load step; cancel from a late callback.
            struct Late : Component {
                std::function<void()> fn;
                void LateUpdate() override {
                    // Empties fn before calling it, so the hook runs once although its object
                    // lives on for more frames. A second run would find the load already cancelled
                    // and fail its expectation, and after this loop pass op no longer exists.
                    if (fn) std::exchange(fn, nullptr)();
                }
            };
            GameObject::Create("late")->AddComponent<Late>()->fn = [&] { EXPECT_TRUE(rt.CancelSceneLoad(op)); };
            rt.Tick(0.02f);
        } else {
            EXPECT_TRUE(rt.CancelSceneLoad(op));
        }
        // A cancelled load also reports done, so code waiting on isDone has to ask isCancelled to
        // tell the two apart.
        EXPECT_TRUE(op->isCancelled());
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(rt.CancelSceneLoad(op));  // once only
        rt.RunFrames(20, 0.02f);
        EXPECT_EQ(built, 0);
        EXPECT_EQ(rt.activeScene()->name, "Menu");
    }
    // A later load of the same scene still works, and the dropped ones never complete.
    auto again = rt.LoadSceneAsync("World");
    rt.RunFrames(20, 0.02f);
    EXPECT_TRUE(again->isDone());
    EXPECT_FALSE(again->isCancelled());
    EXPECT_EQ(built, 1);
    // The last load has no callback attached, so a count above zero could only come from the
    // cancelled ones.
    EXPECT_EQ(completedCalls, 0);
}

TEST_F(Scheduling, SequenceCanWaitForALoad) {
    rt.RegisterScene("World", 1, [] { GameObject::Create("worldThing"); });
    GameObject* keeper = GameObject::Create("keeper");
    // A sequence stops when its object is destroyed, so its owner has to outlast the scene switch
    // it is waiting for.
    DontDestroyOnLoad(keeper);
    Component* c = keeper->AddComponent<Component>();
    bool after = false;
    auto seq = [&]() -> Coroutine {
        auto op = rt.LoadSceneAsync("World");
        // op is a local of the coroutine and stays alive across the wait, which keeps the
        // predicate's reference valid.
        co_await WaitUntil{[&] { return op->isDone(); }};
        after = GameObject::Find("worldThing") != nullptr;
    };
    c->StartCoroutine(seq());
    rt.RunFrames(10, 0.02f);
    EXPECT_TRUE(after);
}

}  // namespace
