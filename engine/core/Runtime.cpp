/*
 * Runs the game: keeps the objects, drives the frame, delivers component callbacks and handles
 * timed calls, coroutines and scene switches. Tick alternates module passes with dispatches over
 * lists of live components, then applies queued destroys and a pending scene load once the frame
 * is drawn. Enabling a component adds it to those lists and queues its Start; disabling nulls its
 * slots, which compactLive closes up later. Callbacks may create, destroy or reparent objects in
 * the middle of a loop, so much of the code walks by index, copies first, or marks entries and
 * removes them afterwards.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "engine/math/Random.h"

namespace sp {

namespace {
// The innermost runtime. A constructor replaces it and the destructor puts previous_ back, so
// nested runtimes must end in the reverse order of their creation.
Runtime* g_current = nullptr;

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/skidpatrol";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/skidpatrol";
    return "./skidpatrol-data";
}
}  // namespace

// Aborts instead of returning null, so callers can use the reference unchecked. Code that may run
// without a runtime asks CurrentOrNull.
Runtime& Runtime::Current() {
    if (!g_current) {
        std::fprintf(stderr, "fatal: no runtime is running\n");
        std::abort();
    }
    return *g_current;
}
Runtime* Runtime::CurrentOrNull() { return g_current; }

// Becomes the current runtime before the rest is set up and remembers the enclosing one. Without
// the persistent option the preferences get no file path, and neither a log file nor a DataFolder
// is opened.
Runtime::Runtime(RuntimeOptions opts) : opts_(std::move(opts)) {
    previous_ = g_current;
    g_current = this;
    if (opts_.persistent) {
        app_.persistentDataPath = opts_.dataDir.empty() ? defaultDataDir() : opts_.dataDir;
        openDataFolder();
    } else {
        app_.persistentDataPath = opts_.dataDir;
        if (!opts_.dataDir.empty()) AtomicFile::MakeDirs(opts_.dataDir);
        prefs_ = std::make_unique<Prefs>();
    }
    app_.dataPath = SP_SOURCE_DATA_DIR;
    if (const char* d = std::getenv("SKIDPATROL_DATA"); d && *d) app_.dataPath = d;
    screen_.width = opts_.screenWidth;
    screen_.height = opts_.screenHeight;
    screen_.dpi = opts_.screenDpi;
    resources_ = std::make_unique<ResourceRegistry>();
    // The kept scene is held apart from scenes_, so the clear in doLoadScene does not free it.
    persistent_ = std::make_unique<Scene>();
    persistent_->name = "DontDestroyOnLoad";
    persistent_->isLoaded = true;
    persistent_->handle = nextSceneHandle_++;
    auto first = std::make_unique<Scene>();
    first->name = "Untitled";
    first->isLoaded = true;
    first->handle = nextSceneHandle_++;
    active_ = first.get();
    scenes_.push_back(std::move(first));
    // A seed of zero stands for no seed: the clock's tick count, cut to 32 bits, is used instead.
    // A nonzero seed gives the same start state on each run.
    uint32_t seed = opts_.seed ? opts_.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);
}

// A folder that is not held, or preferences that cannot be read, does not end the game: it plays
// on with savingStopped set and the reason kept.
void Runtime::openDataFolder() {
    const std::string& dir = app_.persistentDataPath;
    AtomicFile::MakeDirs(dir);
    // The log first, so that everything found while loading is in it.
    logPath_ = dir + "/skidpatrol.log";
    if (!Debug::OpenLogFile(logPath_)) logPath_.clear();
    folder_ = std::make_unique<DataFolder>(dir);
    if (!folder_->held()) {
        app_.savingStopped = true;
        app_.notSavingReason = folder_->problem();
        Debug::LogError(folder_->problem());
    } else {
        for (const std::string& name : DataFolder::RemoveStaleTemporaries(dir))
            Debug::Log("data folder: removed " + name + ", left by a game that was stopped while saving");
    }
    AppState* app = &app_;
    // Reads the state when it is called, so a stop set later is seen as well; an empty string
    // means saving may go on. It holds a pointer to app_, so it must not be used after this
    // runtime is gone.
    auto gate = [app] { return app->savingStopped ? app->notSavingReason : std::string(); };
    prefs_ = std::make_unique<Prefs>(dir + "/prefs.json", gate);
    // A folder problem found above keeps its own reason and is not overwritten by this one.
    if (!prefs_->readProblem().empty() && !app_.savingStopped) {  // already logged by the preferences
        app_.savingStopped = true;
        app_.notSavingReason = prefs_->readProblem() + "; this game plays without saving";
    }
}

// Objects go while the modules, the preferences and g_current still exist, because OnDisable,
// OnDestroy and the module notices may use them. Coroutines and timed calls are dropped before
// that.
Runtime::~Runtime() {
    tearingDown_ = true;
    for (auto& c : coroutines_) Coroutine::DestroyChain(c.h);
    coroutines_.clear();
    invokes_.clear();
    // Destroy every object, children with their roots, delivering OnDisable/OnDestroy.
    for (size_t i = objectList_.size(); i-- > 0;) {
        // A callback can shorten the list, for example by a scene load that compacts it, so the
        // index is checked again.
        if (i >= objectList_.size()) continue;
        GameObject* go = objectList_[i];
        if (go && !go->transform()->parent()) destroyObjectNow(go);
    }
    for (GameObject* go : objectList_)
        if (go) destroyObjectNow(go);
    objectList_.clear();
    moduleCache_.clear();
    modules_.clear();
    prefs_.reset();
    folder_.reset();
    g_current = previous_;
    if (!logPath_.empty()) {
        Debug::CloseLogFile();
        // An enclosing runtime on a data folder of its own logs there again.
        if (previous_ && !previous_->logPath_.empty()) Debug::OpenLogFile(previous_->logPath_);
    }
}

void Runtime::addModule(std::unique_ptr<EngineModule> m) {
    // A module made during a module pass (a first HTTP request from the UI pass, say)
    // joins when that pass is over, so the list is never changed under the loop.
    moduleCache_.clear();
    if (modulePassDepth_ > 0) {
        pendingModules_.push_back(std::move(m));
        return;
    }
    modules_.push_back(std::move(m));
    // Sorting on insertion lets forModules walk plainly from front to back: a module of order 10
    // added after one of order 100 still runs before it.
    std::stable_sort(modules_.begin(), modules_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

template <class F>
void Runtime::forModules(F&& f) {
    ++modulePassDepth_;
    for (size_t i = 0; i < modules_.size(); ++i) f(*modules_[i]);
    // Passes nest, for example when a callback inside one destroys an object and the modules are
    // told. The waiting modules are added when the outermost pass ends, and at depth zero
    // addModule puts them straight into the list.
    if (--modulePassDepth_ == 0 && !pendingModules_.empty()) {
        auto add = std::move(pendingModules_);
        pendingModules_.clear();
        for (auto& m : add) addModule(std::move(m));
    }
}

// ---------------------------------------------------------------- the frame

template <class F>
void Runtime::dispatch(int list, F&& f) {
    // Components enabled during this pass wait for the next one.
    std::vector<Component*>& v = lists_[list];
    // The entry is fetched by index at each step, because enabling a component may reallocate the
    // vector. Null entries are components disabled since the last compaction, and started_ holds
    // back those whose Start has not run.
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = v[i];
        if (c && c->started_) f(c);
    }
}

// Advances the game by one frame. A negative step counts as zero, so the clocks do not run
// backwards.
void Runtime::Tick(float realDt) {
    if (realDt < 0) realDt = 0;
    time_.unscaledDeltaTime = realDt;
    time_.realtimeSinceStartup += realDt;
    time_.unscaledTime += realDt;
    // The real step is capped first and scaled second: with a maximumDeltaTime of 0.1 and a
    // timeScale of 0.5, a 0.4 s hitch moves game time by 0.05 s while the unscaled clocks take the
    // full 0.4. A negative timeScale acts as zero.
    float dt = std::min(realDt, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    forModules([&](EngineModule& m) { m.BeginFrame(); });

    // Fixed steps, each followed by the physics step and its callbacks.
    fixedAccumulator_ += dt;
    int steps = 0;
    const double fdt = time_.fixedDeltaTime;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame, if the step limit allows both. The tolerance admits a step that rounding left a
    // hair short, and a fixed step of zero or less runs none.
    while (fdt > 0 && fixedAccumulator_ + 1e-7 >= fdt && steps < time_.maxFixedStepsPerFrame) {
        // Flushed before each step, so a component made by the previous step or its physics
        // callbacks gets Start before its first FixedUpdate.
        flushStarts();
        time_.inFixedTimeStep = true;
        // Code that reads deltaTime inside a fixed step sees the fixed length; the frame's own
        // value is put back after the loop.
        time_.deltaTime = float(fdt);
        time_.fixedTime += fdt;
        dispatch(0, [](Component* c) { c->FixedUpdate(); });
        forModules([&](EngineModule& m) { m.FixedStep(float(fdt)); });
        time_.inFixedTimeStep = false;
        fixedAccumulator_ -= fdt;
        ++steps;
    }
    // When the limit ended the loop, the backlog is cut to one step, so a long hitch does not
    // burden the following frames. With a step of 0.02 and 0.3 left over, 0.02 is kept.
    if (steps == time_.maxFixedStepsPerFrame && fixedAccumulator_ > fdt) fixedAccumulator_ = fdt;
    time_.deltaTime = dt;
    compactLive();

    flushStarts();
    dispatch(1, [](Component* c) { c->Update(); });
    runInvokes();
    runCoroutines();
    // A load that finishes here sets pendingScene_, which is applied at the end of this same Tick.
    advanceAsyncLoads();
    forModules([&](EngineModule& m) { m.AfterUpdate(); });
    dispatch(2, [](Component* c) { c->LateUpdate(); });
    compactLive();

    forModules([&](EngineModule& m) { m.Render(); });
    forModules([&](EngineModule& m) { m.GUI(); });
    forModules([&](EngineModule& m) { m.EndFrame(); });

    // Destroys and the scene switch come after drawing, so an object passed to Destroy during
    // Update is still there for LateUpdate and the render passes.
    processDestroys();
    if (!pendingScene_.empty()) {
        // Emptied before the load, so that a scene requested by the new scene's builder or its
        // Awake is kept for the next frame.
        std::string s = std::exchange(pendingScene_, {});
        doLoadScene(s);
    }
    compactLive();
}

void Runtime::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Tick(dt);
}

// Runs whole ticks until real time has moved on by the given seconds, less a microsecond for
// rounding: 1 s at a dt of 0.25 takes four ticks. The dt must be positive, or the clock does not
// reach the end.
void Runtime::RunSeconds(float seconds, float dt) {
    double end = time_.realtimeSinceStartup + seconds - 1e-6;
    while (time_.realtimeSinceStartup < end) Tick(dt);
}

// Closes the holes left by disableComponent, keeps the order and renumbers the slots: [A, null, B]
// becomes [A, B], and B's slot goes from 2 to 1. Tick calls it between dispatches, since a
// dispatch walks these lists by index.
void Runtime::compactLive() {
    for (int k = 0; k < 4; ++k) {
        if (!listDirty_[k]) continue;
        std::vector<Component*>& v = lists_[k];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (Component* c = v[r]) {
                c->slots_[k] = int(w);
                v[w++] = c;
            }
        }
        v.resize(w);
        listDirty_[k] = false;
    }
}

void Runtime::flushStarts() {
    // Start may create objects whose Start must also run before their first Update.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        // Cleared even when the component is no longer live. It leaves the queue without its
        // Start, and enableComponent can queue it again when it is next enabled.
        c->pendingStart_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call, so a Start that switches its own component off and on is not queued
        // a second time.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    registerObject(go);
    // A child joins its parent's scene, so an object made under a kept one is kept too.
    go->scene_ = parent ? parent->gameObject()->scene_ : active_;
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    t->gameObject_ = go;
    // Put in directly instead of through attach, which would notify the runtime before the object
    // is placed in the hierarchy. The Transform is activated below or in EndBuild.
    go->components_.push_back(std::move(t));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    // During a build the object stays unbuilt, so components added to it wait without callbacks
    // until EndBuild; the active flag is still worked out for the builder to read. Outside a build
    // the object wakes here, and components attached later wake as they arrive.
    if (buildDepth_ > 0) {
        builtDuringBuild_.push_back(go);
        go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    } else {
        go->built_ = true;
        refreshHierarchy(go, !parent || parent->gameObject()->activeInHierarchy_);
    }
    return go;
}

void Runtime::registerObject(GameObject* go) { objectList_.push_back(go); }

// Builds nest. Nothing wakes until the outermost EndBuild, so a prefab that instantiates others
// comes alive as one tree. Each BeginBuild needs its EndBuild, or later objects stay asleep.
void Runtime::BeginBuild() { ++buildDepth_; }

void Runtime::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Moved out first, because an Awake below may start a build of its own and fill the member
    // again.
    auto built = std::move(builtDuringBuild_);
    builtDuringBuild_.clear();
    // The whole batch is marked before the first Awake, so a change that one object makes to
    // another in the batch takes effect at once.
    for (auto& r : built)
        if (GameObject* go = r.get()) go->built_ = true;
    // Wake in creation order; refreshHierarchy walks a subtree once, so start at roots of the batch.
    for (auto& r : built) {
        GameObject* go = r.get();
        if (!go || go->isDestroying()) continue;
        Transform* p = go->transform()->parent();
        // Worked out anew, since an Awake earlier in this loop may have switched a parent on or
        // off. Components already woken that way are not woken twice, because activateComponent
        // checks awoken_ and live_.
        bool parentActive = !p || p->gameObject()->activeInHierarchy_;
        bool want = go->activeSelf_ && parentActive;
        go->activeInHierarchy_ = want;
        if (!want) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) activateComponent(go->components_[i].get());
    }
}

GameObject* Runtime::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Debug::LogError("Instantiate: empty prefab '" + prefab.name + "'");
        return nullptr;
    }
    BeginBuild();
    GameObject* go = prefab.build();
    // Parented inside the build, so Awake already sees the parent. A builder may return null, and
    // that null is passed on to the caller.
    if (go && parent) go->transform()->SetParent(parent, false);
    EndBuild();
    return go;
}

GameObject* Runtime::Instantiate(const Prefab& prefab, const Vector3& pos, const Quaternion& rot, Transform* parent) {
    if (!prefab.build) {
        Debug::LogError("Instantiate: empty prefab '" + prefab.name + "'");
        return nullptr;
    }
    BeginBuild();
    GameObject* go = prefab.build();
    if (go) {
        if (parent) go->transform()->SetParent(parent, false);
        // Set after parenting and before EndBuild, so the pose is in place when Awake runs.
        go->transform()->SetPositionAndRotation(pos, rot);
    }
    EndBuild();
    return go;
}

void Runtime::onComponentAdded(GameObject* go, Component* c) {
    if (!go->built_) return;  // woken at the end of the build
    if (go->tearingDown_) {
        c->tearingDown_ = c->destroying_ = true;  // added to an object on its way out: never woken
        return;
    }
    if (go->activeInHierarchy_) activateComponent(c);
}

// Awake runs once, at the first activation, even for a component that is disabled; OnEnable
// follows only for an enabled one.
void Runtime::activateComponent(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed its component or deactivated the object, and then the component
        // must not go live.
        if (c->isDestroying() || !c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->live_) enableComponent(c);
}

void Runtime::enableComponent(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    if (c->isTransform()) return;
    if (c->wantsFrameCallbacks()) {
        // callbacks_ is a bit mask numbered like lists_: bit 0 is FixedUpdate, bit 1 Update, bit 2
        // LateUpdate. A mask of 6 puts the component into lists 1 and 2. The stored slot lets
        // disableComponent find the entry without a search.
        for (int k = 0; k < 4; ++k) {
            if (!(c->callbacks_ & (1u << k))) continue;
            c->slots_[k] = int(lists_[k].size());
            lists_[k].push_back(c);
        }
    }
    // The flag keeps a component that is switched off and on again before the next flush from
    // being queued twice.
    if (!c->started_ && !c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStart_.push_back(c);
    }
    c->OnEnable();
}

void Runtime::disableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    for (int k = 0; k < 4; ++k) {
        int i = c->slots_[k];
        if (i >= 0 && i < int(lists_[k].size()) && lists_[k][i] == c) {
            // Nulled, not erased, so that the indices of a dispatch in progress and the slots of
            // other components stay right until compactLive runs.
            lists_[k][i] = nullptr;
            listDirty_[k] = true;
        }
        c->slots_[k] = -1;
    }
    c->OnDisable();
}

void Runtime::onSetEnabled(Component* c, bool on) {
    // Nothing is delivered while the object is unbuilt or inactive; activateComponent reads
    // enabled_ when the object wakes.
    if (!c->gameObject_->built_ || !c->gameObject_->activeInHierarchy_) return;
    if (on && c->tearingDown_) return;  // no coming back while being taken down
    if (on) activateComponent(c);
    else disableComponent(c);
}

void Runtime::onSetActive(GameObject* go, bool on) {
    if (on && go->tearingDown_) return;  // no coming back while being taken down
    Transform* p = go->transform()->parent();
    refreshHierarchy(go, !p || p->gameObject()->activeInHierarchy_);
}

void Runtime::onParentChanged(GameObject* go) {
    Transform* p = go->transform()->parent();
    // A child takes the scene of its new parent. An object moved to the root stays kept if it was
    // kept, and otherwise joins the active scene. The loop below carries the choice through the
    // whole subtree.
    Scene* s = p ? p->gameObject()->scene_ : (go->scene_ == persistent_.get() ? go->scene_ : active_);
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = s;
        for (Transform* ch : t->children_) stack.push_back(ch);
    }
    refreshHierarchy(go, !p || p->gameObject()->activeInHierarchy_);
}

// Works out the active flag from the top down and calls components just where it changed:
// switching off a root sends nothing to a child that was already inactive. An object's own
// callbacks run before those of its children.
void Runtime::refreshHierarchy(GameObject* go, bool parentActive) {
    bool want = go->activeSelf_ && parentActive;
    bool was = go->activeInHierarchy_;
    go->activeInHierarchy_ = want;
    if (go->built_ && want != was) {
        if (want) {
            for (size_t i = 0; i < go->components_.size(); ++i) activateComponent(go->components_[i].get());
        } else {
            for (size_t i = 0; i < go->components_.size(); ++i) disableComponent(go->components_[i].get());
            // Sequences stop when their object is deactivated.
            for (auto& co : coroutines_)
                if (co.hasOwner && co.owner && co.owner->gameObject_ == go && co.state) co.state->running = false;
        }
    }
    auto kids = go->transform()->children_;  // callbacks may reparent
    // Passes the flag as it stands now, because a callback above may have switched this object
    // again.
    for (Transform* ch : kids) refreshHierarchy(ch->gameObject(), go->activeInHierarchy_);
}

// Without a delay the object is marked at once and queued with time -1, for the end of the frame.
// A timed destroy leaves it unmarked, so a sooner request is still accepted. At time 10 a delay of
// 2 gives 12.
void Runtime::Destroy(Object* o, float delay) {
    if (!o || o->destroying_) return;
    if (auto* c = dynamic_cast<Component*>(o); c && c->isTransform()) {
        Debug::LogError("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (delay <= 0) {
        o->destroying_ = true;
        destroys_.push_back({o, -1});
    } else {
        destroys_.push_back({o, time_.time + delay});
    }
}

void Runtime::DestroyImmediate(Object* o) {
    if (!o) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) destroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(o)) {
        if (!c->isTransform()) destroyComponentNow(c);
    }
}

void Runtime::processDestroys() {
    if (destroys_.empty()) return;
    std::vector<PendingDestroy> later;
    // Taken out before the walk, so destroys requested by the callbacks collect in a fresh queue.
    auto list = std::move(destroys_);
    destroys_.clear();
    for (auto& d : list) {
        Object* o = d.obj.get();
        // The object may have been freed already, by an earlier entry or together with its parent.
        if (!o) continue;
        if (d.at >= 0 && time_.time < d.at) {
            later.push_back(std::move(d));
            continue;
        }
        o->destroying_ = true;
        DestroyImmediate(o);
    }
    for (auto& d : destroys_) later.push_back(std::move(d));  // queued by OnDestroy handlers
    destroys_ = std::move(later);
    // Goes round again while an undelayed destroy is waiting, so an object destroyed from an
    // OnDestroy also goes this frame. Timed entries are left for a later frame.
    if (!destroys_.empty() &&
        std::any_of(destroys_.begin(), destroys_.end(), [](auto& d) { return d.at < 0 && d.obj; })) {
        processDestroys();
    }
    // Compact the object list.
    objectList_.erase(std::remove(objectList_.begin(), objectList_.end(), nullptr), objectList_.end());
}

// Marks entries instead of erasing them, because runInvokes or runCoroutines may be walking these
// vectors further up the stack. It must run before detachHandles, as the owner is matched through
// its handle.
void Runtime::releaseComponent(Component* c) {
    for (auto& co : coroutines_)
        if (co.hasOwner && co.owner.get() == c && co.state) co.state->running = false;
    for (auto& inv : invokes_)
        if (inv.hasOwner && inv.owner.get() == c) inv.cancelled = true;
    forModules([&](EngineModule& m) { m.OnComponentDestroyed(c); });
}

void Runtime::destroyComponentNow(Component* c) {
    // Asked again from one of its own callbacks (or while its object goes): once is enough.
    if (c->tearingDown_) return;
    c->tearingDown_ = true;
    GameObject* go = c->gameObject_;
    c->destroying_ = true;
    disableComponent(c);
    // A component that never had its Awake, such as one on an object that stayed inactive, goes
    // without OnDestroy.
    if (c->awoken_) c->OnDestroy();
    releaseComponent(c);
    auto& v = go->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
    if (it != v.end()) {
        // Keeps the component alive outside the vector while its coroutine frames are ended and
        // its handles cleared; it is freed when this goes out of scope.
        std::unique_ptr<Component> hold = std::move(*it);
        v.erase(it);
        // The type cache holds raw pointers to components, so it must not survive the removal.
        go->componentsChanged();
        // Kill the coroutine frames before the component they point into goes away.
        for (auto& co : coroutines_)
            if (co.hasOwner && co.owner.get() == c && co.h) {
                Coroutine::DestroyChain(co.h);
                co.h = {};
            }
        c->detachHandles();
    }
}

void Runtime::destroyObjectNow(GameObject* go) {
    if (!go || go->tearingDown_) return;
    // The whole subtree is marked before any callback runs, so a callback can neither
    // destroy a part of it a second time nor bring it back (see Object::isTearingDown).
    auto markSubtree = [](GameObject* root) {
        std::vector<Transform*> st{root->transform()};
        while (!st.empty()) {
            Transform* t = st.back();
            st.pop_back();
            GameObject* g = t->gameObject();
            g->tearingDown_ = g->destroying_ = true;
            for (auto& c : g->components_) c->tearingDown_ = c->destroying_ = true;
            for (Transform* ch : t->children_) st.push_back(ch);
        }
    };
    markSubtree(go);
    // Deactivate the whole subtree first (OnDisable), then OnDestroy, then free.
    if (go->built_ && go->activeInHierarchy_) {
        // The object's own flag is off while OnDisable runs and is put back afterwards, so
        // OnDestroy reads the setting the object had before.
        bool self = go->activeSelf_;
        go->activeSelf_ = false;
        refreshHierarchy(go, false);
        go->activeSelf_ = self;
    }
    markSubtree(go);  // anything made under it by those callbacks goes with it
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        // Pushed in reverse so that the stack hands them out in order: a root with children A and
        // B gives root, A, everything under A, then B. Parents come before their children, which
        // the freeing loop at the end relies on when it walks backwards.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    // OnDestroy runs through the whole subtree before any of it is freed, so a handler can still
    // reach its parent and siblings.
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroying_ = true;
            if (c->awoken_ && !c->isTransform()) c->OnDestroy();
        }
    }
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            releaseComponent(c.get());
            for (auto& co : coroutines_)
                if (co.hasOwner && co.owner.get() == c.get() && co.h) {
                    Coroutine::DestroyChain(co.h);
                    // An empty handle marks the entry as finished; runCoroutines erases it at the
                    // end of its pass.
                    co.h = {};
                }
        }
        forModules([&](EngineModule& m) { m.OnObjectDestroyed(g); });
    }
    // A parent outside the subtree lives on, so it must lose its pointer to this Transform.
    if (Transform* p = go->transform()->parent_) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), go->transform()), ch.end());
        go->transform()->parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        auto it = std::find(objectList_.begin(), objectList_.end(), g);
        // Nulled, not erased, since a caller may be walking the list by index; processDestroys and
        // doLoadScene compact it.
        if (it != objectList_.end()) *it = nullptr;
    }
    // Handles to any of them read null before the first destructor runs, so a destructor
    // never reaches a sibling already freed through a handle.
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) c->detachHandles();
        g->detachHandles();
    }
    // Children are freed from the leaves up.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        // The children were freed in earlier turns of this loop, so the pointers to them are
        // dropped before the Transform goes.
        g->transform()->children_.clear();
        delete g;
    }
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Keeps the whole tree from its root, even when given a child, because doLoadScene chooses
    // what to destroy by the scene of the roots.
    Transform* root = go->transform()->root();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistent_.get();
        for (Transform* ch : t->children_) stack.push_back(ch);
    }
}

GameObject* Runtime::FindObject(std::string_view name) const {
    if (name.empty()) return nullptr;
    // The path "a/b" takes an active object named a and looks for b from its Transform; if that
    // fails, the search moves on to the next a. A leading slash admits only root objects as a.
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        std::string_view head = name.substr(0, slash);
        bool rooted = head.empty();
        if (rooted) {
            name = name.substr(1);
            // Looked up again in the shortened name: "/a" becomes "a" with no slash left, so the
            // first root named a is returned as it is.
            slash = name.find('/');
            head = name.substr(0, slash);
        }
        for (GameObject* go : objectList_) {
            if (!go || go->isDestroying() || !go->activeInHierarchy() || go->name != head) continue;
            if (rooted && go->transform()->parent()) continue;
            if (slash == std::string_view::npos) return go;
            if (Transform* t = go->transform()->Find(name.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* go : objectList_)
        if (go && !go->isDestroying() && go->activeInHierarchy() && go->name == name) return go;
    return nullptr;
}

template <class F>
void Runtime::forEachStarted(F&& f) {
    // Objects made by a callback wait for the next broadcast; destroys are deferred, so
    // every pointer stays valid through the walk.
    const size_t n = objectList_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* go = objectList_[i];
        if (!go || go->isDestroying() || !go->activeInHierarchy()) continue;
        const size_t m = go->components_.size();
        // The count from the start leaves out components added by a callback, and the current size
        // stops the walk early if some were removed.
        for (size_t j = 0; j < m && j < go->components_.size(); ++j) {
            Component* c = go->components_[j].get();
            if (c->live_ && c->started_ && !c->isTransform() && c->wantsFrameCallbacks()) f(c);
        }
    }
}

void Runtime::BroadcastApplicationPause(bool paused) {
    // Set before the broadcast, so handlers that read the application state see the new value.
    app_.paused = paused;
    forEachStarted([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Runtime::BroadcastApplicationFocus(bool focused) {
    app_.focused = focused;
    forEachStarted([focused](Component* c) { c->OnApplicationFocus(focused); });
}

// ---------------------------------------------------------------- scheduling

void Runtime::AddInvoke(Component* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    // A negative delay counts as zero and a negative rate means a single call. At time 5, a delay
    // of 2 and a rate of 0.5 give calls due at 7, 7.5, 8 and so on.
    invokes_.push_back({owner, owner != nullptr, name, time_.time + std::max(0.0f, delay), rate, std::move(fn)});
}

void Runtime::CancelInvokes(Component* owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv.hasOwner && inv.owner.get() == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Runtime::IsInvoking(const Component* owner, const std::string* name) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.hasOwner && inv.owner.get() == owner && (!name || inv.name == *name)) return true;
    return false;
}

void Runtime::runInvokes() {
    // Calls whose time has come, earliest first; calls added meanwhile wait for the next frame.
    size_t n = invokes_.size();
    // Holds indices, not pointers, because a call may grow the vector. They stay right because
    // cancelled entries are erased after the calls.
    std::vector<size_t> due;
    for (size_t i = 0; i < n; ++i) {
        auto& inv = invokes_[i];
        if (inv.cancelled) continue;
        if (inv.hasOwner && !inv.owner) {
            inv.cancelled = true;
            continue;
        }
        if (time_.time + 1e-9 >= inv.at) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return invokes_[a].at < invokes_[b].at; });
    for (size_t i : due) {
        // An earlier call of this pass may have cancelled this one or destroyed its owner.
        if (invokes_[i].cancelled) continue;
        if (invokes_[i].hasOwner && !invokes_[i].owner) continue;
        auto fn = invokes_[i].fn;  // the vector may grow during the call
        // Settled before the call, so a function that cancels its own repetition is honoured. The
        // next time counts from the due time, not from now: due at 7 with rate 0.5 and run at
        // 7.02, it is due next at 7.5. The minimum moves a rate of zero forward too.
        if (invokes_[i].rate < 0) invokes_[i].cancelled = true;
        else invokes_[i].at += std::max(invokes_[i].rate, 1e-4f);
        if (fn) fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }),
                   invokes_.end());
}

// Returns a state in each case; for an empty coroutine, an inactive owner or one that ended in its
// first run, it is already marked as not running.
CoroutineHandle Runtime::StartCoroutine(Component* owner, Coroutine co) {
    auto state = std::make_shared<CoroutineState>();
    if (!co.valid()) {
        state->running = false;
        return state;
    }
    if (owner && !owner->gameObject_->activeInHierarchy_) {
        Debug::LogWarning("StartCoroutine: '" + owner->gameObject_->name + "' is inactive");
        state->running = false;
        return state;
    }
    // The frame now belongs to this function, which either destroys it after a first run that
    // finished or hands it to coroutines_, where DestroyChain ends it.
    auto h = co.release();
    // Run at once up to the first wait.
    h.resume();
    if (h.done()) {
        h.destroy();
        state->running = false;
        return state;
    }
    coroutines_.push_back({owner, owner != nullptr, h, state});
    return state;
}

void Runtime::StopCoroutine(const CoroutineHandle& h) {
    // Lowers the flag and leaves the frame to runCoroutines, so a coroutine can stop itself while
    // its own frame is executing.
    if (h) h->running = false;
}

void Runtime::StopCoroutines(Component* owner) {
    for (auto& co : coroutines_)
        if (co.hasOwner && co.owner.get() == owner && co.state) co.state->running = false;
}

void Runtime::runCoroutines() {
    // Coroutines started during this pass have already run to their first wait and are stepped
    // from the next frame on.
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto& co = coroutines_[i];
        if (!co.h || !co.state->running) continue;
        if (co.hasOwner && !co.owner) {
            co.state->running = false;
            continue;
        }
        // Copied out, because the step may start another coroutine and so move the entries.
        auto h = co.h;
        auto state = co.state;
        bool finished = Coroutine::Step(h, time_.time, time_.realtimeSinceStartup, time_.frameCount);
        if (finished) state->running = false;
    }
    // Frames are destroyed after the stepping loop, so one that was stopped during its own step is
    // not freed under itself.
    for (auto& co : coroutines_) {
        if (co.h && !co.state->running) {
            Coroutine::DestroyChain(co.h);
            co.h = {};
        }
    }
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(), [](auto& c) { return !c.h; }),
                      coroutines_.end());
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    // Registering a known name replaces its definition in place, so names stay unique.
    for (auto& d : sceneDefs_)
        if (d.name == name) {
            d.buildIndex = buildIndex;
            d.builder = std::move(builder);
            return;
        }
    sceneDefs_.push_back({name, buildIndex, std::move(builder)});
}

bool Runtime::HasScene(const std::string& name) const {
    return std::any_of(sceneDefs_.begin(), sceneDefs_.end(), [&](auto& d) { return d.name == name; });
}

std::string Runtime::SceneNameOfIndex(int index) const {
    for (auto& d : sceneDefs_)
        if (d.buildIndex == index) return d.name;
    return {};
}

// Switches within the call, so objects outside the kept scene are gone when it returns. Code
// running in such an object should use LoadSceneAtEndOfFrame.
void Runtime::LoadSceneNow(const std::string& name) { doLoadScene(name); }

void Runtime::LoadSceneAtEndOfFrame(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("LoadScene: no scene named '" + name + "'");
        return;
    }
    // There is one pending scene, so a later request in the same frame replaces this one.
    pendingScene_ = name;
}

AsyncOperationPtr Runtime::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogError("LoadSceneAsync: no scene named '" + name + "'");
        // An unknown scene gives an operation that is already done, so code waiting on it does not
        // wait forever.
        op->cancelled_ = true;
        op->done_ = true;
        return op;
    }
    op->scene = name;
    op->framesLeft = std::max(1, opts_.asyncLoadFrames);
    asyncLoads_.push_back(op);
    return op;
}

void Runtime::advanceAsyncLoads() {
    if (asyncLoads_.empty()) return;
    // One load at a time, in request order, as a real loader streams them.
    auto op = asyncLoads_.front();
    if (op->framesLeft > 0) {
        --op->framesLeft;
        int total = std::max(1, opts_.asyncLoadFrames);
        // Progress stops at 0.9 until the switch sets it to 1. With four frames in total the steps
        // are 0.225, 0.45, 0.675 and 0.9.
        op->progress_ = 0.9f * float(total - op->framesLeft) / float(total);
    }
    // While activation is not allowed, the operation stays at the front and holds back those
    // queued behind it.
    if (op->framesLeft == 0 && op->allowSceneActivation) {
        asyncLoads_.erase(asyncLoads_.begin());
        pendingScene_ = op->scene;
        // Completed after the switch at the end of this frame.
        std::weak_ptr<AsyncOperation> w = op;
        int id = AddSceneLoaded([w](Scene& loaded) {
            // Another load may have taken the switch's place (a cancel, a LoadScene).
            if (auto o = w.lock(); o && !o->cancelled_ && loaded.name == o->scene) {
                o->progress_ = 1;
                o->done_ = true;
                // Copied, because a handler may add to the list while it is being walked.
                auto handlers = o->completed;
                for (auto& h : handlers) h(*o);
            }
        });
        // Noted for removal after the next scene load, whichever scene that is, so the listener
        // serves a single switch.
        pendingLoadListener_.push_back(id);
    }
}

// Returns whether the cancel took effect. A load can be called off while it is queued or waiting
// for the switch at the end of the frame, but not once it is done.
bool Runtime::CancelSceneLoad(const AsyncOperationPtr& op) {
    if (!op || op->done_ || op->cancelled_) return false;
    auto it = std::find(asyncLoads_.begin(), asyncLoads_.end(), op);
    if (it != asyncLoads_.end()) asyncLoads_.erase(it);
    else if (pendingScene_ == op->scene) pendingScene_.clear();  // let go this frame: not any more
    op->cancelled_ = true;
    op->done_ = true;  // whoever waits on it stops waiting; its completed handlers never run
    return true;
}

void Runtime::doLoadScene(const std::string& name) {
    SceneDef* def = nullptr;
    for (auto& d : sceneDefs_)
        if (d.name == name) def = &d;
    // An unknown name leaves the current scene untouched, as nothing has been unloaded yet.
    if (!def) {
        Debug::LogError("LoadScene: no scene named '" + name + "'");
        return;
    }
    forModules([&](EngineModule& m) { m.OnSceneUnloading(); });
    // Everything outside the kept scene goes, roots first.
    std::vector<GameObject*> doomed;
    for (GameObject* go : objectList_)
        if (go && go->scene_ != persistent_.get() && !go->transform()->parent()) doomed.push_back(go);
    for (GameObject* go : doomed) destroyObjectNow(go);
    objectList_.erase(std::remove(objectList_.begin(), objectList_.end(), nullptr), objectList_.end());
    // The scene records are dropped after the objects, whose OnDestroy may still ask for their
    // scene.
    scenes_.clear();
    auto s = std::make_unique<Scene>();
    s->name = def->name;
    s->buildIndex = def->buildIndex;
    s->handle = nextSceneHandle_++;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    SceneBuilder builder = def->builder;  // the builder may register scenes
    // The scene is built as one batch, so Awake runs when its objects exist. active_ has to be set
    // by now, because CreateObject places new root objects in it.
    BeginBuild();
    if (builder) builder();
    EndBuild();
    active_->isLoaded = true;
    // Copied, as a listener may add or remove listeners. They run after the Awake calls of the new
    // scene, while Start waits for the next flush.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(*active_);
    for (int id : pendingLoadListener_) sceneLoaded_.erase(id);
    pendingLoadListener_.clear();
}

int Runtime::AddSceneLoaded(std::function<void(Scene&)> fn) {
    int id = nextListener_++;
    sceneLoaded_[id] = std::move(fn);
    return id;
}
void Runtime::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

// ---------------------------------------------------------------- free functions

GameObject* Instantiate(const Prefab& p, Transform* parent) { return Runtime::Current().Instantiate(p, parent); }
GameObject* Instantiate(const Prefab& p, const Vector3& pos, const Quaternion& rot, Transform* parent) {
    return Runtime::Current().Instantiate(p, pos, rot, parent);
}
// Like the other free functions here, it acts on the current runtime and aborts when none is
// running.
void Destroy(Object* o, float delay) { Runtime::Current().Destroy(o, delay); }
void DestroyImmediate(Object* o) { Runtime::Current().DestroyImmediate(o); }
void DontDestroyOnLoad(GameObject* go) { Runtime::Current().DontDestroyOnLoad(go); }

}  // namespace sp
