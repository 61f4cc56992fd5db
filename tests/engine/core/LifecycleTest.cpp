// Callback order, Start exactly once, objects made and destroyed mid-frame, safe handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

using namespace sp;

namespace {

// Drives a real Runtime tick by tick and checks when component callbacks run, what searches and
// lookups return, and when destroyed objects go away. Probe components append their id and the
// callback's name to the vector g_lifeLog points at, and the tests compare that log, or the
// probes' counters, with what they expect. The Lifecycle fixture aims the pointer at its own log
// in SetUp and resets it in TearDown, so notes are dropped outside that span. Several tests spend
// one Tick on Start, clear the log and then examine the next frame alone.
std::vector<std::string>* g_lifeLog = nullptr;
void noteLife(const std::string& s) {
    if (g_lifeLog) g_lifeLog->push_back(s);
}

class Probe : public Component {
public:
    // The id may be left empty and filled in later, as the prefab builders do; anything logged
    // before that carries an empty name.
    explicit Probe(std::string i = {}) : id(std::move(i)) {}
    std::string id;
    std::function<void(Probe&)> onUpdate;
    int starts = 0, updates = 0;
    void Awake() override { noteLife(id + ".Awake"); }
    void OnEnable() override { noteLife(id + ".OnEnable"); }
    void Start() override {
        ++starts;
        noteLife(id + ".Start");
    }
    void FixedUpdate() override { noteLife(id + ".FixedUpdate"); }
    void Update() override {
        ++updates;
        noteLife(id + ".Update");
        // Runs after the count and the log entry, so a hook that toggles or destroys objects acts
        // when this probe's own update is already recorded.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { noteLife(id + ".LateUpdate"); }
    void OnDisable() override { noteLife(id + ".OnDisable"); }
    void OnDestroy() override { noteLife(id + ".OnDestroy"); }
};

// Members are built in order and destroyed in reverse, so log exists before rt and outlives it.
struct Lifecycle : ::testing::Test {
    std::vector<std::string> log;
    RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 1;
        return o;
    }
    Runtime rt{opts()};
    void SetUp() override { g_lifeLog = &log; }
    // rt is still alive here and goes later with the fixture; callbacks it makes on the way out
    // find a null pointer and log nothing.
    void TearDown() override { g_lifeLog = nullptr; }
    // Gives the object and its probe the same name. The id goes in through the constructor,
    // because outside a prefab Awake runs inside AddComponent and already logs it.
    Probe* make(const std::string& id, Transform* parent = nullptr) {
        return GameObject::Create(id, parent)->AddComponent<Probe>(id);
    }
};

TEST_F(Lifecycle, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
    make("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    rt.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// While a prefab's builder runs, Awake is held back until the whole tree is built, so fields
// assigned after AddComponent are visible to it.
TEST_F(Lifecycle, PrefabFieldsAreSetBeforeAwake) {
    std::string seen;
    struct Needs : Component {
        std::string value;
        std::string* out = nullptr;
        // out is null until the builder sets it, so an Awake called from within AddComponent would
        // dereference null here.
        void Awake() override { *out = value; }
    };
    Prefab p{"p", [&] {
                 auto* go = GameObject::Create("thing");
                 auto* n = go->AddComponent<Needs>();
                 n->out = &seen;
                 n->value = "filled";
                 auto* child = GameObject::Create("child", go->transform());
                 child->AddComponent<Probe>()->id = "child";
                 return go;
             }};
    GameObject* go = rt.Instantiate(p);
    EXPECT_EQ(seen, "filled");
    // Only the child shows up, since Needs writes to seen and not to the log; its id, too, was set
    // before Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    ASSERT_NE(go->transform()->Find("child"), nullptr);
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartNextFrameExactlyOnce) {
    Probe* spawned = nullptr;
    Probe* a = make("a");
    a->onUpdate = [&](Probe& self) {
        // The guard keeps a from making another b on each later frame.
        if (!spawned) spawned = make("b");
        (void)self;
    };
    rt.Tick(0.01f);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->starts, 0);
    EXPECT_EQ(spawned->updates, 0);
    rt.Tick(0.01f);
    // Of the three ticks, the first only creates b. The second starts and updates it, the third
    // updates it again: one start, two updates.
    rt.Tick(0.01f);
    EXPECT_EQ(spawned->starts, 1);
    EXPECT_EQ(spawned->updates, 2);
    EXPECT_EQ(a->starts, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndHandlesGoNull) {
    Probe* victim = make("v");
    Ref<Probe> ref = victim;
    Ref<GameObject> goRef = victim->gameObject();
    Probe* killer = make("k");
    // The victim was enabled first, so it has already had its Update when the killer asks for its
    // destruction. The handle must still be set straight after that call.
    killer->onUpdate = [&](Probe&) {
        if (goRef) Destroy(goRef.get());
        EXPECT_TRUE(ref);  // still there until the end of the frame
    };
    rt.Tick(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
    auto it = std::find(log.begin(), log.end(), "v.OnDisable");
    ASSERT_NE(it, log.end());
    // The two callbacks must be neighbours in the log, with nothing run between disabling and
    // destroying.
    EXPECT_EQ(*(it + 1), "v.OnDestroy");
}

// The delay of 0.5 counts game time. After 0.4 s the object lives; a further 1.0 s at time scale 0
// adds nothing, although 1.4 s have been simulated; the last 0.2 s bring the game clock to 0.6 and
// it goes.
TEST_F(Lifecycle, DestroyWithDelayUsesScaledTime) {
    Probe* p = make("p");
    Ref<Probe> ref = p;
    Destroy(p->gameObject(), 0.5f);
    rt.RunSeconds(0.4f, 0.02f);
    EXPECT_TRUE(ref);
    rt.time().timeScale = 0;
    rt.RunSeconds(1.0f, 0.02f);
    EXPECT_TRUE(ref);
    rt.time().timeScale = 1;
    rt.RunSeconds(0.2f, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SetActivePropagatesToChildrenAndSkipsUpdates) {
    Probe* parent = make("p");
    Probe* child = make("c", parent->transform());
    rt.Tick(0.01f);
    log.clear();
    parent->gameObject()->SetActive(false);
    // SetActive calls the callbacks before it returns, parent first and then child, without
    // waiting for a Tick.
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child keeps its own active flag; only its state in the hierarchy changes. That is why
    // reactivating the parent alone brings it back.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->isActiveAndEnabled());
    log.clear();
    rt.Tick(0.01f);
    EXPECT_TRUE(log.empty());
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

// An object switched off by its own builder gets neither Awake nor OnEnable when instantiated.
// Both wait for the first activation and then run inside SetActive.
TEST_F(Lifecycle, InactiveAtCreationWakesOnFirstActivation) {
    Prefab p{"p", [] {
                 auto* go = GameObject::Create("x");
                 go->AddComponent<Probe>()->id = "x";
                 go->SetActive(false);
                 return go;
             }};
    GameObject* go = rt.Instantiate(p);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(Lifecycle, DisableAndEnableMidFrame) {
    Probe* a = make("a");
    Probe* b = make("b");
    rt.Tick(0.01f);
    // a was enabled before b, so this hook runs in the same Update pass before b's turn comes.
    a->onUpdate = [&](Probe&) {
        b->SetEnabled(false);
        b->SetEnabled(true);
    };
    log.clear();
    rt.Tick(0.01f);
    // b was re-enabled during the pass: it is updated from the next frame on, and Start is not repeated.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDisable"), 1);
    // Without this, a would toggle b again on the next frame and b would miss that update as well.
    a->onUpdate = nullptr;
    rt.Tick(0.01f);
    EXPECT_EQ(b->starts, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 1);
}

// A component disabled before its first frame is not started. Once enabled, it gets Start and its
// first Update in the same Tick, hence one of each at the end.
TEST_F(Lifecycle, DisabledBeforeStartStartsWhenEnabled) {
    Probe* a = make("a");
    a->SetEnabled(false);
    rt.Tick(0.01f);
    EXPECT_EQ(a->starts, 0);
    a->SetEnabled(true);
    rt.Tick(0.01f);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(Lifecycle, FindByNameTypeTagAndInChildrenParent) {
    Probe* a = make("Root");
    Probe* b = make("Kid", a->transform());
    b->gameObject()->tag = "Player";
    EXPECT_EQ(GameObject::Find("Root"), a->gameObject());
    EXPECT_EQ(GameObject::Find("Root/Kid"), b->gameObject());
    EXPECT_EQ(GameObject::FindWithTag("Player"), b->gameObject());
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
    // Searches through children and parents begin with the object itself, so each probe finds
    // itself here.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), a);
    EXPECT_EQ(b->GetComponentInParent<Probe>(), b);
    EXPECT_EQ(b->gameObject()->transform()->parent()->gameObject()->GetComponent<Probe>(), a);
    b->gameObject()->SetActive(false);
    // Find and the default searches skip inactive objects; passing true to the typed searches
    // below brings the hidden Kid back into the count.
    EXPECT_EQ(GameObject::Find("Kid"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), a);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Probe>(false).size(), 1u);
}

TEST_F(Lifecycle, FindAnyTakesTheActiveObjectFirstThenAHiddenOneButNeverADyingOne) {
    Probe* hidden = make("Panel");
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::FindAny("Panel"), hidden->gameObject());
    Probe* shown = make("Panel");
    // The hidden Panel was created first, yet the active one wins, so creation order does not
    // decide between them.
    EXPECT_EQ(GameObject::FindAny("Panel"), shown->gameObject());
    Probe* kid = make("Kid", shown->transform());
    EXPECT_EQ(GameObject::FindAny("Panel/Kid"), kid->gameObject());  // paths as Find reads them
    Destroy(shown->gameObject());
    Destroy(hidden->gameObject());
    // Both Panels still exist until the end of the frame, but a queued Destroy already hides them
    // from FindAny.
    EXPECT_EQ(GameObject::FindAny("Panel"), nullptr);
    rt.Tick(0.01f);
    // Kid was never destroyed by name; it went with its parent.
    EXPECT_EQ(GameObject::FindAny("Kid"), nullptr);
}

// Destroying a component removes just that component, while destroying an object takes its whole
// subtree. The second Probe on a goes first, leaving one Probe and the child; then a goes and b
// with it.
TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndComponentOnly) {
    Probe* a = make("a");
    Probe* b = make("b", a->transform());
    Ref<GameObject> bRef = b->gameObject();
    auto* extra = a->gameObject()->AddComponent<Probe>();
    extra->id = "extra";
    Ref<Probe> extraRef = extra;
    Destroy(extra);
    rt.Tick(0.01f);
    EXPECT_FALSE(extraRef);
    EXPECT_TRUE(bRef);
    EXPECT_EQ(a->gameObject()->GetComponents<Probe>().size(), 1u);
    Destroy(a->gameObject());
    rt.Tick(0.01f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeWithACap) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // A frame of zero length gets the counter started without adding any time, so the next frame
    // begins with nothing left over.
    rt.Tick(0.0f);
    rt.Tick(0.1f);  // five steps of 0.02
    EXPECT_EQ(c->fixed, 5);
    rt.time().timeScale = 0;
    // At time scale 0 the frame adds no game time, so the count stays at 5.
    rt.Tick(0.1f);
    EXPECT_EQ(c->fixed, 5);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 0.0f);
    rt.time().timeScale = 1;
    rt.Tick(5.0f);  // clamped to maximumDeltaTime, capped step count
    // Only an upper bound is checked: however long the stall, this one frame may add at most
    // maxFixedStepsPerFrame to the 5 already counted.
    EXPECT_LE(c->fixed, 5 + rt.time().maxFixedStepsPerFrame);
}

// keeper and inA both live in scene A, but only keeper is marked. LoadSceneNow swaps scenes before
// it returns, so the handles can be checked without a Tick.
TEST_F(Lifecycle, DontDestroyOnLoadSurvivesSceneLoads) {
    rt.RegisterScene("A", 0, [&] { make("inA"); });
    rt.RegisterScene("B", 1, [&] { make("inB"); });
    rt.LoadSceneNow("A");
    Probe* keep = make("keeper");
    DontDestroyOnLoad(keep->gameObject());
    Ref<Probe> keepRef = keep;
    Ref<GameObject> a = GameObject::Find("inA");
    ASSERT_TRUE(a);
    rt.LoadSceneNow("B");
    EXPECT_FALSE(a);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_EQ(rt.activeScene()->name, "B");
}

}  // namespace

namespace {

// Only an Update of its own; the other callbacks come from a base that overrides them.
class UpdateOnly : public Component {
public:
    void Update() override { noteLife("u.Update"); }
};
class FixedBase : public Component {
public:
    // Logs under the object's tag, so setting the tag to "b" yields "b.Fixed". FixedChild does not
    // override this itself, which checks that an inherited override is called too.
    void FixedUpdate() override { noteLife(tag() + ".Fixed"); }
};
class FixedChild : public FixedBase {
public:
    void LateUpdate() override { noteLife("c.Late"); }
};

// Not derived from Component, so a lookup by this type has to test each component for the
// interface at run time.
struct Steerable {
    virtual ~Steerable() = default;
    virtual int side() const = 0;
};
class Wheel : public Component, public Steerable {
public:
    explicit Wheel(int s) : s_(s) {}
    int side() const override { return s_; }

private:
    int s_;
};

}  // namespace

TEST_F(Lifecycle, EachCallbackReachesTheClassesThatOverrideItInEnableOrder) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<UpdateOnly>();
    go->tag = "b";
    go->AddComponent<FixedChild>();
    Probe* p = make("p");
    rt.Tick(rt.time().fixedDeltaTime);  // starts
    // Order within each pass is the order components were enabled.
    log.clear();
    rt.Tick(rt.time().fixedDeltaTime);
    EXPECT_EQ(log,
              (std::vector<std::string>{"b.Fixed", "p.FixedUpdate", "u.Update", "p.Update", "c.Late", "p.LateUpdate"}));
    // Disabled and enabled again: the component moves to the end of each of its lists.
    go->GetComponent<FixedChild>()->SetEnabled(false);
    // A whole frame passes while the component is disabled, so enabling it again falls between
    // frames and not within a pass.
    rt.Tick(rt.time().fixedDeltaTime);
    go->GetComponent<FixedChild>()->SetEnabled(true);
    log.clear();
    rt.Tick(rt.time().fixedDeltaTime);
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.FixedUpdate", "b.Fixed", "u.Update", "p.Update", "p.LateUpdate", "c.Late"}));
    // p ran in all four ticks: the starting one, the first logged one, the one with FixedChild
    // disabled and the last.
    EXPECT_EQ(p->updates, 4);
}

TEST_F(Lifecycle, TypeLookupsFollowComponentsAddedAndRemoved) {
    GameObject* go = GameObject::Create("car");
    EXPECT_EQ(go->GetComponent<Wheel>(), nullptr);  // a miss is cached too...
    Wheel* left = go->AddComponent<Wheel>(-1);
    EXPECT_EQ(go->GetComponent<Wheel>(), left);  // ...and dropped by the add
    Wheel* right = go->AddComponent<Wheel>(1);
    // Through an interface the component implements (a cross-cast).
    ASSERT_NE(go->GetComponent<Steerable>(), nullptr);
    // With two matches, the single lookup returns the one added first, the left wheel with side
    // -1.
    EXPECT_EQ(go->GetComponent<Steerable>()->side(), -1);
    auto all = go->Components<Steerable>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->side(), 1);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    // Every component matches the base type, and the transform comes ahead of the wheels.
    EXPECT_EQ(go->GetComponent<Component>(), go->transform());
    Destroy(left);
    rt.Tick(0.02f);
    // The cached answer was left, which the Tick freed; the lookup must move on to right instead
    // of returning a dangling pointer.
    EXPECT_EQ(go->GetComponent<Wheel>(), right);
    EXPECT_EQ(go->GetComponents<Steerable>().size(), 1u);
    // More than the inline four.
    for (int i = 0; i < 5; ++i) go->AddComponent<Wheel>(10 + i);
    auto many = go->Components<Wheel>();
    // The surviving right wheel plus the five new ones, in the order added, so the last has side
    // 10 + 4 = 14.
    ASSERT_EQ(many.size(), 6u);
    EXPECT_EQ(many[0], right);
    EXPECT_EQ(many[5]->side(), 14);
}

namespace {

// Re-enters DestroyImmediate for the very component whose removal is calling OnDisable.
struct SelfDestroyOnDisable : Component {
    void OnDisable() override { Runtime::Current().DestroyImmediate(this); }
};
// Asks for its own object's destruction while the parent's tree is already being taken down.
struct DestroyOwnObjectOnDisable : Component {
    void OnDisable() override { Runtime::Current().DestroyImmediate(gameObject()); }
};
struct ReviveOnDisable : Component {
    int updates = 0;
    void Update() override { ++updates; }
    void OnDisable() override {
        gameObject()->SetActive(true);
        SetEnabled(true);
    }
};
// Tries to hang its object under another parent in the middle of the take-down.
struct Escapee : Component {
    Transform* to = nullptr;
    void OnDisable() override { transform()->SetParent(to); }
};
// Runs its hook from the destructor, which lets a test look at handles at the very moment the
// memory is being given up.
struct CallsBackWhenFreed : Component {
    std::function<void()> onFree;
    ~CallsBackWhenFreed() override {
        if (onFree) onFree();
    }
};

}  // namespace

// Callbacks run while an object is being taken down may ask to destroy it (or its tree)
// again, bring it back or move it away: none of that may free it twice or keep it alive.
TEST_F(Lifecycle, CallbacksDuringATakeDownCannotDestroyTwiceReviveOrEscape) {
    // A component destroying itself from its own OnDisable.
    GameObject* a = GameObject::Create("a");
    Component* self = a->AddComponent<SelfDestroyOnDisable>();
    rt.Tick(0.02f);
    rt.DestroyImmediate(self);
    EXPECT_EQ(a->GetComponent<SelfDestroyOnDisable>(), nullptr);

    // A child destroying its own object while its parent's tree goes.
    GameObject* root = GameObject::Create("root");
    GameObject::Create("kid", root->transform())->AddComponent<DestroyOwnObjectOnDisable>();
    rt.Tick(0.02f);
    rt.DestroyImmediate(root);
    EXPECT_EQ(GameObject::Find("kid"), nullptr);

    // Reactivating and re-enabling itself from OnDisable.
    GameObject* g = GameObject::Create("g");
    Ref<ReviveOnDisable> revive = g->AddComponent<ReviveOnDisable>();
    rt.Tick(0.02f);
    rt.DestroyImmediate(g);
    EXPECT_FALSE(revive);
    rt.RunFrames(3, 0.02f);  // the frame lists hold nothing freed

    // Moving out of the dying tree: it goes with the tree all the same.
    GameObject* safe = GameObject::Create("safe");
    GameObject* tree = GameObject::Create("tree");
    GameObject* leaf = GameObject::Create("leaf", tree->transform());
    leaf->AddComponent<Escapee>()->to = safe->transform();
    Ref<GameObject> leafRef = leaf;
    rt.Tick(0.02f);
    rt.DestroyImmediate(tree);
    EXPECT_FALSE(leafRef);
    // safe must not be left with an entry for the freed leaf among its children.
    EXPECT_EQ(safe->transform()->childCount(), 0);
    rt.Tick(0.02f);
}

// Handles must turn null before the destructor runs, not after, so that code called from a
// destructor cannot reach the half-destroyed object through them.
TEST_F(Lifecycle, HandlesReadNullOnceTheRuntimeFreesTheObject) {
    GameObject* go = GameObject::Create("go");
    auto* c = go->AddComponent<CallsBackWhenFreed>();
    Ref<CallsBackWhenFreed> self = c;
    Ref<GameObject> owner = go;
    bool ran = false, selfNull = false, ownerNull = false;
    c->onFree = [&] {
        // Recorded separately, so a failure tells a hook that never ran from a handle that was
        // still set.
        ran = true;
        selfNull = !self;
        ownerNull = !owner;
    };
    rt.Tick(0.02f);
    rt.DestroyImmediate(go);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(selfNull);
    EXPECT_TRUE(ownerNull);
}
