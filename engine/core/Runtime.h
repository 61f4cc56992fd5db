#pragma once
// The runtime context: owns every object, the clock, the scheduler, the scenes and
// the engine modules. Tests create one, run frames and throw it away. The static
// facades (Time, GameObject::Find, PlayerPrefs, Resources, SceneManager...) act on
// the current runtime, which is the one most recently created and still alive.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace sp {

class DataFolder;
class PlayerPrefs;
class Prefs;
class ResourceRegistry;
struct Prefab;

struct RuntimeOptions {
    std::string dataDir;     // persistent data folder; empty: $XDG_DATA_HOME/skidpatrol
    bool persistent = true;  // false: prefs and logs stay in memory (most tests)
    bool headless = true;
    uint32_t seed = 0;  // 0: seeded from the clock
    int screenWidth = 1280;
    int screenHeight = 720;
    float screenDpi = 149;
    int asyncLoadFrames = 10;  // frames a background load takes to reach 0.9
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions opts = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    const RuntimeOptions& options() const { return opts_; }
    TimeState& time() { return time_; }
    AppState& app() { return app_; }
    ScreenState& screen() { return screen_; }
    Prefs& prefs() { return *prefs_; }
    ResourceRegistry& resources() { return *resources_; }

    // Runs one frame that took `realDt` seconds of wall time.
    void Tick(float realDt);
    // Convenience for tests and headless runs: n frames of dt each.
    void RunFrames(int n, float dt = 1.0f / 45.0f);
    void RunSeconds(float seconds, float dt = 1.0f / 45.0f);

    // ----- modules -----
    template <class T>
    T* module() const {
        // Asked for many times a frame (every UIModule::Current), so the answer is kept
        // until a module is added.
        const void* key = &detail::TypeKey<T>::id;
        for (const auto& [k, m] : moduleCache_)
            if (k == key) return static_cast<T*>(m);
        T* found = nullptr;
        for (auto& m : modules_)
            if (!found) found = dynamic_cast<T*>(m.get());
        for (auto& m : pendingModules_)
            if (!found) found = dynamic_cast<T*>(m.get());
        if (!tearingDown_) moduleCache_.push_back({key, static_cast<void*>(found)});
        return found;
    }
    template <class T>
    T* AddModule(std::unique_ptr<T> m) {
        T* raw = m.get();
        addModule(std::move(m));
        return raw;
    }

    // ----- objects -----
    GameObject* CreateObject(std::string name, Transform* parent);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& pos, const Quaternion& rot,
                            Transform* parent = nullptr);
    void Destroy(Object* o, float delay = 0);
    void DestroyImmediate(Object* o);
    void DontDestroyOnLoad(GameObject* go);

    // While building (a prefab, a scene) new objects wait for Awake/OnEnable until the
    // outermost build ends, so builders can fill fields first, like scene data.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    const std::vector<GameObject*>& objects() const { return objectList_; }
    GameObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* go : objectList_) {
            if (!go || go->isDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (auto* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* go : objectList_) {
            if (!go || go->isDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    // Every started component with an OnGUI of its own whose OnEnable was delivered, in
    // the order they were enabled; for the GUI pass.
    template <class F>
    void ForEachWithGUI(F&& f) {
        std::vector<Component*>& list = lists_[kGUIList];
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]; c && c->started_) f(c);
    }
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    // ----- scheduling -----
    void AddInvoke(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvokes(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    CoroutineHandle StartCoroutine(Component* owner, Coroutine co);
    void StopCoroutine(const CoroutineHandle& h);
    void StopCoroutines(Component* owner);
    // A sequence not tied to a component (scene flow, tools).
    CoroutineHandle StartCoroutine(Coroutine co) { return StartCoroutine(nullptr, std::move(co)); }

    // ----- scenes -----
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::string SceneNameOfIndex(int index) const;
    int SceneCount() const { return int(sceneDefs_.size()); }
    // Loads at once (used at start-up and by tools); in-game loads go through LoadSceneAtEndOfFrame.
    void LoadSceneNow(const std::string& name);
    void LoadSceneAtEndOfFrame(const std::string& name);
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // Drops a background load that has not switched scenes yet (false when it has, or
    // was already dropped). The operation is then done and cancelled.
    bool CancelSceneLoad(const AsyncOperationPtr& op);
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    int AddSceneLoaded(std::function<void(Scene&)> fn);
    void RemoveSceneLoaded(int id);

    // ----- lifecycle plumbing used by GameObject/Component -----
    void onComponentAdded(GameObject* go, Component* c);
    void onSetActive(GameObject* go, bool on);
    void onSetEnabled(Component* c, bool on);
    void onParentChanged(GameObject* go);

    // Count of frames where a callback threw: never expected, checked by tests.
    long frameNumber() const { return time_.frameCount; }

private:
    struct Invocation {
        Ref<Component> owner;
        bool hasOwner;
        std::string name;
        double at;
        float rate;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        Ref<Component> owner;
        bool hasOwner;
        Coroutine::handle_type h;
        CoroutineHandle state;
    };
    struct PendingDestroy {
        Ref<Object> obj;
        double at;
    };
    struct SceneDef {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    void openDataFolder();
    void addModule(std::unique_ptr<EngineModule> m);
    template <class F>
    void forModules(F&& f);
    void registerObject(GameObject* go);
    void refreshHierarchy(GameObject* go, bool parentActive);
    void activateComponent(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void flushStarts();
    void runInvokes();
    void runCoroutines();
    void processDestroys();
    void destroyObjectNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void releaseComponent(Component* c);
    void compactLive();
    void advanceAsyncLoads();
    void doLoadScene(const std::string& name);
    template <class F>
    void dispatch(int list, F&& f);
    template <class F>
    void forEachStarted(F&& f);

    RuntimeOptions opts_;
    Runtime* previous_ = nullptr;
    TimeState time_;
    AppState app_;
    ScreenState screen_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<DataFolder> folder_;
    std::string logPath_;  // the log file this runtime opened
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<ResourceRegistry> resources_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<EngineModule>> pendingModules_;
    mutable std::vector<std::pair<const void*, void*>> moduleCache_;  // type -> module (or null)
    int modulePassDepth_ = 0;

    std::vector<GameObject*> objectList_;  // creation order; null slots compacted per frame
    // The enabled components that override each frame callback, in the order they were
    // enabled: FixedUpdate, Update, LateUpdate, OnGUI (bit i of Component::callbacks_).
    static constexpr int kGUIList = 3;
    std::vector<Component*> lists_[4];
    bool listDirty_[4] = {false, false, false, false};
    std::vector<Ref<Component>> pendingStart_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> builtDuringBuild_;

    std::vector<Invocation> invokes_;
    std::vector<Running> coroutines_;
    std::vector<PendingDestroy> destroys_;

    std::vector<SceneDef> sceneDefs_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    int nextSceneHandle_ = 1;
    std::string pendingScene_;
    std::vector<AsyncOperationPtr> asyncLoads_;
    std::vector<int> pendingLoadListener_;
    std::map<int, std::function<void(Scene&)>> sceneLoaded_;
    int nextListener_ = 1;
    bool tearingDown_ = false;
};

// Free-function forms, as game code writes them.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& pos, const Quaternion& rot, Transform* parent = nullptr);
void Destroy(Object* o, float delay = 0);
void DestroyImmediate(Object* o);
void DontDestroyOnLoad(GameObject* go);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace sp
