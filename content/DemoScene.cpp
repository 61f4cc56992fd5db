/*
 * A small scene that exercises the engine's basics: updates, delayed destruction, repeating calls,
 * coroutines, prefabs and saved preferences. Its components share one global report, which they
 * count into and which Summary() turns into a line of text.
 */
#include "content/DemoScene.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"

namespace sp {

namespace {
DemoReport g_report;

// Turns its object slowly; counts the updates it got.
class Spinner : public Component {
public:
    float degreesPerSecond = 90;
    void Update() override {
        transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0));
        ++g_report.updates;
    }
};

// A crate that removes itself after a while.
class Crate : public Component {
public:
    float life = 1.0f;
    // With a life of 1 second and a new crate every half second, about two crates exist at a time.
    void Start() override { Destroy(gameObject(), life); }
    void OnDestroy() override { ++g_report.destroyed; }
};

// Drops a crate twice a second and runs a short timed sequence.
class Spawner : public Component {
public:
    Prefab crate;
    void Start() override {
        InvokeRepeating("Spawn", 0.0f, 0.5f, &Spawner::Spawn);
        StartCoroutine(Sequence());
    }
    void Spawn() {
        // The count is read before it is raised, so crates land at x offsets 0 to 4 and the sixth
        // starts again at 0.
        Instantiate(crate, transform()->position() + Vector3(float(g_report.spawned % 5), 2, 0),
                    Quaternion::identity());
        ++g_report.spawned;
    }
    // Each resumed wait adds a step, so 4 means that all three waits came back.
    Coroutine Sequence() {
        ++g_report.sequenceSteps;
        co_await WaitForSeconds{1.0f};
        ++g_report.sequenceSteps;
        co_await NextFrame{};
        ++g_report.sequenceSteps;
        co_await WaitForSecondsRealtime{0.5f};
        ++g_report.sequenceSteps;
        // The run is counted only when the sequence completes; leaving earlier saves nothing, and
        // the report shows 0 runs until then.
        int runs = PlayerPrefs::GetInt("demo_runs", 0) + 1;
        PlayerPrefs::SetInt("demo_runs", runs);
        PlayerPrefs::Save();
        g_report.runs = runs;
    }
};
}  // namespace

void DemoScene::Register() {
    Runtime::Current().RegisterScene("Demo", 0, [] {
        // Reset before any object exists, so reloading the scene starts its counts from zero.
        g_report = {};
        GameObject* spin = GameObject::Create("Spinner");
        spin->AddComponent<Spinner>();
        GameObject* sp = GameObject::Create("Spawner");
        auto* s = sp->AddComponent<Spawner>();
        s->crate = Prefab{"Crate", [] {
                              GameObject* c = GameObject::Create("Crate");
                              c->AddComponent<Crate>();
                              return c;
                          }};
    });
}

const DemoReport& DemoScene::report() { return g_report; }

std::string DemoScene::Summary() {
    return "demo: " + std::to_string(g_report.spawned) + " crates spawned, " + std::to_string(g_report.destroyed) +
           " destroyed, " + std::to_string(g_report.updates) + " spinner updates, timed sequence " +
           std::to_string(g_report.sequenceSteps) + "/4 steps, demo run #" + std::to_string(g_report.runs) +
           " in this data folder";
}

}  // namespace sp
