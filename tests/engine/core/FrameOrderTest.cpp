// The whole frame in its written order (engine modules included), the clock after a hitch,
// a one-frame wait begun inside Update, and the tag search skipping inactive objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace sp;

namespace {

std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

struct LogModule : EngineModule {
    LogModule(std::string n, int o) : name(std::move(n)), at(o) {}
    std::string name;
    int at;
    int order() const override { return at; }
    void BeginFrame() override { note(name + ".BeginFrame"); }
    void FixedStep(float) override { note(name + ".FixedStep"); }
    void AfterUpdate() override { note(name + ".AfterUpdate"); }
    void Render() override { note(name + ".Render"); }
    void GUI() override { note(name + ".GUI"); }
    void EndFrame() override { note(name + ".EndFrame"); }
};

struct Recorder : Component {
    void FixedUpdate() override { note(gameObject()->name + ".FixedUpdate"); }
    void Update() override { note(gameObject()->name + ".Update"); }
    void LateUpdate() override { note(gameObject()->name + ".LateUpdate"); }
    void OnDestroy() override { note(gameObject()->name + ".OnDestroy"); }
};

struct Doomed : Component {
    void OnDestroy() override { note(gameObject()->name + ".OnDestroy"); }
};

// Starts a one-frame wait from inside its first Update.
struct WaitsInUpdate : Component {
    bool started = false;
    long startedAt = -1, resumedAt = -1;
    void Update() override {
        if (started) return;
        started = true;
        startedAt = Time::frameCount();
        StartCoroutine(wait());
    }
    Coroutine wait() {
        co_await NextFrame{};
        resumedAt = Time::frameCount();
    }
};

struct FrameOrder : ::testing::Test {
    std::vector<std::string> log;
    static RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 1;
        return o;
    }
    Runtime rt{opts()};
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
};

TEST_F(FrameOrder, OneFrameRunsEveryStageInItsWrittenOrder) {
    // Added out of order: each point of the frame runs the modules by their order, and
    // modules of equal order in the order they were added.
    rt.AddModule(std::make_unique<LogModule>("late", ModuleOrder::UI));
    rt.AddModule(std::make_unique<LogModule>("early", ModuleOrder::Input));
    rt.AddModule(std::make_unique<LogModule>("late2", ModuleOrder::UI));
    rt.RegisterScene("Next", 1, [] { note("scene Next built"); });
    GameObject::Create("rec")->AddComponent<Recorder>();
    GameObject* doomed = GameObject::Create("doomed");
    const float step = rt.time().fixedDeltaTime;
    rt.Tick(step);  // Starts

    Component* host = GameObject::Find("rec")->GetComponent<Recorder>();
    host->Invoke("call", 0, [] { note("invoke"); });
    host->StartCoroutine([]() -> Coroutine {
        co_await NextFrame{};
        note("sequence");
    }());
    Destroy(doomed->AddComponent<Doomed>()->gameObject());
    rt.LoadSceneAtEndOfFrame("Next");
    log.clear();
    rt.Tick(step);  // exactly one fixed step

    const std::vector<std::string> expected = {
        "early.BeginFrame",
        "late.BeginFrame",
        "late2.BeginFrame",  // 2. modules begin the frame
        "rec.FixedUpdate",
        "early.FixedStep",
        "late.FixedStep",
        "late2.FixedStep",  // 3. fixed step
        "rec.Update",       // 4.
        "invoke",           // 5. delayed calls
        "sequence",         // 6. timed sequences
        "early.AfterUpdate",
        "late.AfterUpdate",
        "late2.AfterUpdate",  // 8. then LateUpdate
        "rec.LateUpdate",
        "early.Render",
        "late.Render",
        "late2.Render",  // 9.
        "early.GUI",
        "late.GUI",
        "late2.GUI",
        "early.EndFrame",
        "late.EndFrame",
        "late2.EndFrame",
        "doomed.OnDestroy",  // 10. deferred destroys
        "rec.OnDestroy",
        "scene Next built",  // 11. the scene load
    };
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrder, AFrameAfterAHitchAdvancesTheGameClockByTheMaximumOnly) {
    TimeState& t = rt.time();
    t.maximumDeltaTime = 0.25f;
    rt.Tick(0.02f);
    const float before = t.time, realBefore = t.realtimeSinceStartup;
    const double fixedBefore = t.fixedTime;
    rt.Tick(5.0f);  // a five-second stall
    EXPECT_FLOAT_EQ(t.deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(t.time - before, 0.25f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 5.0f);
    EXPECT_FLOAT_EQ(t.realtimeSinceStartup - realBefore, 5.0f);
    // The 0.25 s hold 12 fixed steps; a frame runs at most maxFixedStepsPerFrame of them.
    EXPECT_NEAR(t.fixedTime - fixedBefore, t.maxFixedStepsPerFrame * t.fixedDeltaTime, 1e-6);
    // Scaled time is clamped before it is scaled.
    t.timeScale = 0.5f;
    rt.Tick(5.0f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.125f);
}

TEST_F(FrameOrder, AOneFrameWaitBegunInUpdateResumesOnTheNextFrame) {
    auto* w = GameObject::Create("w")->AddComponent<WaitsInUpdate>();
    rt.Tick(0.02f);
    ASSERT_TRUE(w->started);
    EXPECT_EQ(w->resumedAt, -1) << "resumed in the frame that started it";
    rt.Tick(0.02f);
    EXPECT_EQ(w->resumedAt, w->startedAt + 1);
}

TEST_F(FrameOrder, FindWithTagSkipsInactiveObjects) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->tag = "Player";
    hidden->SetActive(false);
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->tag = "Player";
    parent->SetActive(false);  // active itself, inactive in the hierarchy
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
    GameObject* shown = GameObject::Create("shown");
    shown->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), shown);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{shown});
    parent->SetActive(true);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
}

}  // namespace
