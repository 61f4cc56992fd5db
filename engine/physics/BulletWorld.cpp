/*
 * Runs the engine's colliders, rigid bodies, joints and wheels on a Bullet dynamics world and
 * carries the results back to their components. Registration calls create a record, queue it and
 * raise structureDirty_; resolve() later turns the queue into Bullet shapes, bodies and
 * constraints. A step goes resolve, poll, resolve, preStep, runWheels, Bullet's own step,
 * postStep, gatherContacts, deliverEvents, and each stage relies on what the ones before it left.
 * Transform version numbers tell moves made by other code from poses written here. Touching pairs
 * live in pairs_ between steps, which is how enter, stay and exit are told apart.
 */
#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"

namespace sp {

namespace {

constexpr uint32_t kAllLayers = 0xffffffffu;
enum EventType { kEnter = 0, kStay = 1, kExit = 2 };

// Keeps a layer usable as a shift count and as an index into the 32 rows of matrix_: -3 becomes 0
// and 40 becomes 31.
int clampLayer(int layer) { return layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

// Shape sizes are built from the magnitude of the scale, so a mirrored object with scale (-2, 1,
// 1) gets the same box as one with (2, 1, 1).
Vector3 absScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

bool nearlySame(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// A rotation q and its negative -q are the same rotation, so the dot product is compared by
// magnitude. The origin test is on squared length: 1e-10 means the origins lie less than 1e-5
// apart.
bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

Vector3 colliderCenter(const Collider* c) {
    switch (c->shapeKind()) {
        case ColliderShape::Box: return static_cast<const BoxCollider*>(c)->center();
        case ColliderShape::Sphere: return static_cast<const SphereCollider*>(c)->center();
        case ColliderShape::Capsule: return static_cast<const CapsuleCollider*>(c)->center();
        default: return Vector3::zero();
    }
}

// Rough volume, to weight the automatic centre of mass of a compound.
float shapeVolume(const btCollisionShape* s) {
    btVector3 mn, mx;
    s->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 d = mx - mn;
    float v = float(d.x() * d.y() * d.z());
    // The floor keeps the sum of weights above zero when rebuildBody divides by it, even if every
    // child has a flat bounding box.
    return v > 1e-9f ? v : 1e-9f;
}

// Calls f on the live components of the objects that hear about a collider: its own
// object and, when different, its rigid body's object.
template <class F>
void forEachReceiver(Collider* c, Rigidbody* rb, F&& f) {
    Ref<GameObject> targets[2] = {c->gameObject(), rb ? rb->gameObject() : nullptr};
    // A collider on the body's own object would otherwise hear each event twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (auto& target : targets) {
        GameObject* go = target.get();
        if (!go) continue;
        // A handler may add or remove components while events go out, so the loop walks a copied
        // list of references and not the object's live one. Each entry is tested again just before
        // its call, because an earlier handler may have destroyed or disabled it.
        std::vector<Ref<Component>> snapshot;
        snapshot.reserve(go->components().size());
        for (auto& comp : go->components())
            if (!comp->isTransform()) snapshot.emplace_back(comp.get());
        for (auto& r : snapshot) {
            Component* comp = r.get();
            if (comp && comp->isActiveAndEnabled() && comp->gameObject()->activeInHierarchy()) f(comp);
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ filters

// Broadphase pair filter: layers, triggers and the rule that two bodies that cannot move
// each other (static or kinematic) do not collide, while a trigger needs a rigid body on
// one side to report anything.
struct PairFilter : btOverlapFilterCallback {
    BulletWorld* w = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<ObjInfo*>(o0->getUserPointer());
        auto* b = static_cast<ObjInfo*>(o1->getUserPointer());
        if (!a || !b) return false;
        // The body pointer is set on a compound and also on a trigger that follows a body, so this
        // keeps a body from reporting contact with its own triggers, and two triggers of one body
        // from reporting each other.
        if (a->body && a->body == b->body) return false;
        // An object made for a single collider has one layer. A compound carries the union of its
        // children's layers, so passing here means just that some child may touch;
        // childPairAllowed then decides for each pair of child shapes.
        uint32_t la = a->collider ? (1u << a->collider->layer) : a->body->layerBits;
        uint32_t lb = b->collider ? (1u << b->collider->layer) : b->body->layerBits;
        if (!w->layerBitsCollide(la, lb)) return false;
        bool ta = a->collider && a->collider->trigger;
        bool tb = b->collider && b->collider->trigger;
        // Kinematic bodies count here as well: a kinematic body entering a static trigger is
        // reported, while a static collider inside a static trigger is not.
        if (ta || tb) return a->body || b->body;
        // A compound has a body and no collider, so these two are true just for bodies that forces
        // can move. One such side is enough for a solid pair.
        bool da = a->body && !a->collider && !a->body->kinematic;
        bool db = b->body && !b->collider && !b->body->kinematic;
        return da || db;
    }
};

// Bullet calls this through a global function pointer that carries no world, so the world is
// reached through the record stored on the shape. A shape without a record, such as a body's
// placeholder sphere, is let through.
bool BulletWorld::childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!a || !b) return true;
    return a->world->layersCollide(a->layer, b->layer);
}

// ------------------------------------------------------------------ life

BulletWorld::BulletWorld(PhysicsWorld& owner) : owner_(owner) {
    // Every layer collides with every other until setIgnoreLayerCollision clears bits.
    matrix_.fill(kAllLayers);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(toBt(gravity_));
    // Static objects are kept asleep and their boxes updated only when they move.
    world_->setForceUpdateAllAabbs(false);
    auto f = std::make_unique<PairFilter>();
    f->w = this;
    filter_ = std::move(f);
    // With this callback in place Bullet asks PairFilter instead of comparing group and mask bits,
    // which is why the objects added below can all use the same default group and the
    // all-accepting mask.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCompoundChildShapePairCallback = &BulletWorld::childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &BulletWorld::childPairAllowed;
    world_->getSolverInfo().m_numIterations = 12;
    world_->getSolverInfo().m_erp = 0.5f;
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
}

// Takes things apart in the order they depend on each other: constraints refer to bodies, so they
// go first, then collider objects, then bodies. Each component still attached has its handle
// cleared, so it does not keep a pointer into records that are about to be freed.
BulletWorld::~BulletWorld() {
    for (auto& jr : joints_) {
        if (jr->constraint) world_->removeConstraint(jr->constraint.get());
        jr->constraint.reset();
        if (jr->j) jr->j->world_ = nullptr;
    }
    for (auto& cr : colliders_) {
        if (cr->object && cr->inWorld) world_->removeCollisionObject(cr->object.get());
        cr->inWorld = false;
        if (cr->c) {
            cr->c->rec_ = nullptr;
            cr->c->world_ = nullptr;
        }
    }
    for (auto& b : bodies_) {
        if (b->body && b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        if (b->rb) {
            b->rb->rec_ = nullptr;
            b->rb->world_ = nullptr;
        }
    }
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
}

// ------------------------------------------------------------------ settings

void BulletWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // The world setting alone is not enough: each body holds its own gravity, which must stay zero
    // for kinematic bodies and those with gravity switched off. applyBodyFlags sorts that out, and
    // it also wakes sleeping bodies so that they feel the change.
    for (auto& b : bodies_)
        if (b->body) applyBodyFlags(b.get());
}

void BulletWorld::setIgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogWarning("Physics.IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + ", " +
                          std::to_string(b) + ")");
        return;
    }
    // The matrix is kept symmetric, with bit b of row a equal to bit a of row b. Comparing row a
    // alone therefore shows whether anything changed, and an unchanged setting skips the costly
    // re-adding below.
    uint32_t before = matrix_[size_t(a)];
    if (ignore) {
        matrix_[size_t(a)] &= ~(1u << b);
        matrix_[size_t(b)] &= ~(1u << a);
    } else {
        matrix_[size_t(a)] |= 1u << b;
        matrix_[size_t(b)] |= 1u << a;
    }
    if (before == matrix_[size_t(a)]) return;
    // Existing pairs were accepted under the old matrix: put every object in again so the
    // broadphase forms its pairs anew.
    for (auto& b2 : bodies_)
        if (b2->inWorld) {
            removeBodyFromWorld(b2.get());
            addBodyToWorld(b2.get());
        }
    for (auto& cr : colliders_)
        if (cr->object && cr->inWorld) readdObject(cr.get());
}

bool BulletWorld::ignoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !layersCollide(a, b);
}

// Tells whether any layer in set a may touch any layer in set b. Each turn takes the lowest set
// bit of a and clears it: a = 0b101 tests row 0, then row 2. An empty set yields false, so a body
// without child colliders, whose layerBits are 0, pairs with nothing.
bool BulletWorld::layerBitsCollide(uint32_t a, uint32_t b) const {
    while (a) {
        int i = __builtin_ctz(a);
        if (matrix_[size_t(i)] & b) return true;
        a &= a - 1;
    }
    return false;
}

// ------------------------------------------------------------------ registration

// A component finds its record through its own handle, never through its address: an
// address is handed out again as soon as the object is freed, and a new collider there
// must not be taken for the old one (nor inherit its shape kind).
ColliderRec* BulletWorld::recOf(const Collider* c) const {
    auto* cr = c ? static_cast<ColliderRec*>(c->rec_) : nullptr;
    return cr && cr->world == this && cr->c == c ? cr : nullptr;
}

BodyRec* BulletWorld::recOf(const Rigidbody* rb) const {
    auto* b = rb ? static_cast<BodyRec*>(rb->rec_) : nullptr;
    return b && b->world == this && b->rb == rb ? b : nullptr;
}

// Makes just the record; shape and Bullet object come later in resolve(), when the owning body can
// be looked up. The collider keeps a raw pointer to the record, which stays valid while colliders_
// grows because the vector holds unique_ptrs.
void BulletWorld::addCollider(Collider* c) {
    if (!c || c->rec_) return;  // already registered
    auto rec = std::make_unique<ColliderRec>();
    rec->world = this;
    rec->c = c;
    rec->t = c->transform();
    rec->go = c->gameObject();
    rec->id = c->GetInstanceID();
    rec->kind = c->shapeKind();
    rec->layer = clampLayer(rec->go->layer);
    // A wheel is handled by ray casts and has no Bullet object, so its trigger setting is ignored.
    rec->trigger = c->isTrigger() && rec->kind != ColliderShape::Wheel;
    rec->isWheel = rec->kind == ColliderShape::Wheel;
    rec->info.collider = rec.get();
    c->rec_ = rec.get();
    pending_.push_back(rec.get());
    colliders_.push_back(std::move(rec));
    structureDirty_ = true;
}

// Moves every pair that involves this collider out of pairs_ and into ended. The caller can then
// finish changing its records before deliverExits runs handlers. Both halves of the key are tested
// because the smaller id comes first, whichever collider is meant.
void BulletWorld::takePairsOf(int colliderId, std::vector<PairState>& ended) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == colliderId || it->first.second == colliderId) {
            ended.push_back(std::move(it->second));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void BulletWorld::deliverExits(std::vector<PairState>& ended) {
    // Each side is told, unless a handler on the first side ended the other.
    for (auto& p : ended) {
        if (!p.a || !p.b) continue;
        if (p.trigger) {
            deliverTrigger(kExit, p.a.get(), p.b.get());
            if (p.a && p.b) deliverTrigger(kExit, p.b.get(), p.a.get());
        } else {
            // The pair has parted, so its last contact points are dropped and exit handlers get an
            // empty contact list.
            p.contacts.clear();
            deliverCollision(kExit, p);
        }
    }
}

void BulletWorld::removeCollider(Collider* c, bool notify) {
    ColliderRec* cr = recOf(c);
    if (!cr) return;
    // Settle our own books first: exit callbacks may enable or disable other colliders.
    std::vector<PairState> ended;
    takePairsOf(cr->id, ended);
    detach(cr);
    // resolve() would otherwise follow a queued pointer to a record that is freed two statements
    // further on.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), cr), pending_.end());
    c->rec_ = nullptr;
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [cr](auto& p) { return p.get() == cr; }),
                     colliders_.end());
    if (notify) deliverExits(ended);
}

void BulletWorld::colliderChanged(Collider* c) {
    ColliderRec* cr = recOf(c);
    if (!cr) return;
    bool trig = c->isTrigger() && !cr->isWheel;
    if (trig != cr->trigger) {
        // The pair kind changes: end the old pairs now, they start again as the new kind.
        std::vector<PairState> ended;
        takePairsOf(cr->id, ended);
        // Bullet's object or compound still points at the old shape, so detach has to come before
        // the shape is reset. The same order holds in the branch below.
        detach(cr);
        cr->trigger = trig;
        cr->shape.reset();
        pending_.push_back(cr);
        structureDirty_ = true;
        // Comes last, and nothing touches cr afterwards, because a handler may remove this very
        // collider and free its record.
        deliverExits(ended);
        return;
    }
    // Shape or material: build again in place.
    detach(cr);
    cr->shape.reset();
    pending_.push_back(cr);
    structureDirty_ = true;
}

// Makes the record and leaves the Bullet body to resolve(), where rebuildBody reads the mass,
// velocities and flags as they stand at that time.
void BulletWorld::addBody(Rigidbody* rb) {
    if (!rb || rb->rec_) return;  // already registered
    auto b = std::make_unique<BodyRec>();
    b->world = this;
    b->rb = rb;
    b->t = rb->transform();
    b->go = rb->gameObject();
    b->id = rb->GetInstanceID();
    b->info.body = b.get();
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    b->kinematic = rb->isKinematic();
    rb->rec_ = b.get();
    bodies_.push_back(std::move(b));
    // Only colliders below the new body can change owner; the rest of the world is untouched.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        if (ColliderRec* cr = recOf(c)) pending_.push_back(cr);
    structureDirty_ = true;
}

void BulletWorld::removeBody(Rigidbody* rb, bool notify) {
    BodyRec* b = recOf(rb);
    if (!b) return;
    if (b->body) {
        // The velocities go back to the component, and rebuildBody starts a new Bullet body from
        // these fields. Removing and adding the same Rigidbody therefore keeps its motion.
        rb->velocity_ = toSp(b->body->getLinearVelocity());
        rb->angularVelocity_ = toSp(b->body->getAngularVelocity());
    }
    markJointsOf(b);
    std::vector<PairState> ended;
    // Does by hand what detach() would do, for two reasons: detach() erases from the lists being
    // walked here, and it would rebuild the compound once for every child of a body that is going
    // away. Each released collider is queued, so that resolve() finds it another body or makes it
    // static.
    auto release = [&](ColliderRec* cr) {
        takePairsOf(cr->id, ended);
        if (cr->object) {
            if (cr->inWorld) world_->removeCollisionObject(cr->object.get());
            cr->object.reset();
            cr->inWorld = false;
        }
        cr->owner = nullptr;
        cr->isChild = cr->isFollower = false;
        cr->childIndex = -1;
        cr->info.body = nullptr;
        pending_.push_back(cr);
    };
    for (ColliderRec* cr : b->children) release(cr);
    for (ColliderRec* cr : b->followers) release(cr);
    for (ColliderRec* cr : b->wheels) {
        cr->owner = nullptr;
        pending_.push_back(cr);
    }
    b->children.clear();
    b->followers.clear();
    b->wheels.clear();
    if (b->body && b->inWorld) removeBodyFromWorld(b);
    for (auto& jr : joints_)
        if (jr->a == b || jr->b == b) dropJoint(jr.get());
    rb->rec_ = nullptr;
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [b](auto& p) { return p.get() == b; }), bodies_.end());
    structureDirty_ = true;
    if (notify) deliverExits(ended);
}

// Applies a change of settings to a body that already exists. The bits of what say which settings
// changed and may be combined. Work that depends on the finished shape is left to resolve()
// through a dirty flag, while flags and mass take effect at once.
void BulletWorld::bodyChanged(Rigidbody* rb, uint32_t what) {
    BodyRec* b = recOf(rb);
    if (!b || !b->body) return;  // applied when the body is built
    enum : uint32_t { kMass = 1, kKinematic = 2, kFlags = 4, kCom = 8, kInertia = 16 };
    if (what & kCom) {
        b->shapeDirty = true;
        structureDirty_ = true;
    }
    if (what & kKinematic) {
        bool wasIn = b->inWorld;
        // Taking the body out and putting it back makes the broadphase ask PairFilter again. Its
        // answer depends on the kinematic flag: a body that turns kinematic must lose its pairs
        // with static colliders, and one that turns dynamic must gain them.
        if (wasIn) removeBodyFromWorld(b);
        b->kinematic = rb->isKinematic();
        refreshBodyMass(b);
        applyBodyFlags(b);
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        // Keep the pose: the body frame stays where it is, and a kinematic body starts
        // with no sweep from its last interpolated pose.
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        if (wasIn) addBodyToWorld(b);
        markJointsOf(b);
        // Mass, inertia and flags were all refreshed above, so the remaining bits need no work of
        // their own.
        return;
    }
    if (what & (kMass | kInertia)) {
        refreshBodyMass(b);
        b->loadsDirty = true;
        structureDirty_ = true;
    }
    if (what & kFlags) applyBodyFlags(b);
}

void BulletWorld::addJoint(Joint* j) {
    for (auto& jr : joints_)
        if (jr->j == j) return;
    auto jr = std::make_unique<JointRec>();
    jr->j = j;
    joints_.push_back(std::move(jr));
    structureDirty_ = true;
}

void BulletWorld::removeJoint(Joint* j) {
    for (auto it = joints_.begin(); it != joints_.end(); ++it) {
        if ((*it)->j != j) continue;
        dropJoint(it->get());
        joints_.erase(it);
        return;
    }
}

void BulletWorld::jointChanged(Joint* j) {
    for (auto& jr : joints_)
        if (jr->j == j) {
            // The constraint is dropped now and marked dirty; resolve() builds it again from the
            // joint's new settings.
            dropJoint(jr.get());
            structureDirty_ = true;
        }
}

void BulletWorld::forget(Component* c) {
    if (auto* col = dynamic_cast<Collider*>(c)) {
        if (recOf(col)) removeCollider(col);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
        if (recOf(rb)) removeBody(rb);
    } else if (auto* j = dynamic_cast<Joint*>(c)) {
        removeJoint(j);
    }
}

// ------------------------------------------------------------------ structure

BodyRec* BulletWorld::findOwner(ColliderRec* cr) {
    if (cr->kind == ColliderShape::Terrain) return nullptr;  // terrain never moves
    for (Transform* t = cr->t; t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
            if (BodyRec* b = recOf(rb)) return b;
    }
    return nullptr;
}

// Brings the Bullet world in line with the queued changes. The order matters: colliders choose
// their owners first, then bodies are built from the resulting children, then wheel loads are
// worked out in the new body frames, and joints come last because their pivots are measured from
// the finished centres of mass.
void BulletWorld::resolve() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    // Each queued collider once, in the order it was queued (compound order follows it).
    std::vector<ColliderRec*> todo;
    std::unordered_set<ColliderRec*> seen;
    for (ColliderRec* c : pending_)
        if (seen.insert(c).second) todo.push_back(c);
    pending_.clear();
    for (ColliderRec* cr : todo) {
        BodyRec* want = findOwner(cr);
        // A collider counts as placed when it is a compound child, has its own object, or is a
        // wheel with a body. One whose shape could not be built is none of these, so queuing it
        // again tries the build again even if the owner is unchanged.
        bool placed = cr->isChild || cr->object || (cr->isWheel && cr->owner);
        if (placed && want == cr->owner) continue;
        detach(cr);
        attach(cr, want);
    }
    // A new body has no Bullet body yet and is built here even without colliders, on its
    // placeholder sphere.
    for (auto& b : bodies_)
        if (b->shapeDirty || !b->body) rebuildBody(b.get());
    for (auto& b : bodies_)
        if (b->loadsDirty) computeWheelLoads(b.get());
    // A joint whose bodies are not ready stays dirty and is tried again by the next resolve() that
    // has work to do.
    for (auto& jr : joints_)
        if (jr->dirty && !jr->j->broken_) rebuildJoint(jr.get());
}

// Takes a collider out of whatever holds it: its own object, a body's compound, or the follower,
// wheel and static lists. The shape itself is kept so that attach() can use it again. Afterwards
// the record has no owner and no place, and the caller queues it, attaches it or frees it.
void BulletWorld::detach(ColliderRec* cr) {
    if (cr->object) {
        if (cr->inWorld) world_->removeCollisionObject(cr->object.get());
        cr->object.reset();
        cr->inWorld = false;
    }
    if (BodyRec* b = cr->owner) {
        if (cr->isChild) {
            b->children.erase(std::remove(b->children.begin(), b->children.end(), cr), b->children.end());
            // The compound points at this shape: rebuild it now, before the shape can go.
            rebuildBody(b);
        }
        if (cr->isFollower)
            b->followers.erase(std::remove(b->followers.begin(), b->followers.end(), cr), b->followers.end());
        if (cr->isWheel) {
            b->wheels.erase(std::remove(b->wheels.begin(), b->wheels.end(), cr), b->wheels.end());
            b->loadsDirty = true;
        }
    }
    statics_.erase(std::remove(statics_.begin(), statics_.end(), cr), statics_.end());
    cr->owner = nullptr;
    cr->info.body = nullptr;
    cr->isChild = cr->isFollower = false;
    cr->childIndex = -1;
}

// Gives a detached collider its place under owner, or among the statics when owner is null.
// Version and layer are noted first, so that poll() reacts just to changes made from now on.
void BulletWorld::attach(ColliderRec* cr, BodyRec* owner) {
    cr->owner = owner;
    cr->version = cr->t->version();
    cr->layer = clampLayer(cr->go->layer);
    if (cr->isWheel) {
        if (owner) {
            owner->wheels.push_back(cr);
            owner->loadsDirty = true;
        } else if (!warnedOrphanWheel_) {
            warnedOrphanWheel_ = true;
            Debug::LogWarning("WheelCollider on '" + cr->go->name + "' has no Rigidbody above it; it does nothing");
        }
        return;
    }
    // Meshes are built again on every move between owners: static and dynamic meshes differ.
    if (!cr->shape || cr->kind == ColliderShape::Mesh || !nearlySame(absScale(cr->t->lossyScale()), cr->builtScale)) {
        // cr->owner is already set at this point, and buildShape reads it to choose between a
        // convex hull and exact triangles for a mesh.
        if (!buildShape(cr)) {
            cr->owner = nullptr;
            return;
        }
    }
    // A solid collider under a body becomes part of the compound, which resolve() rebuilds after
    // all colliders are placed, so ten new children cost one rebuild. A trigger cannot share the
    // compound because the whole Bullet body has one contact response flag; it gets an object of
    // its own that follows the body.
    if (owner && !cr->trigger) {
        cr->isChild = true;
        owner->children.push_back(cr);
        owner->shapeDirty = true;
        structureDirty_ = true;
        return;
    }
    makeOwnObject(cr);
}

// Builds the Bullet shape from the component's settings and the transform's scale. False means
// there is nothing to collide with, such as an empty mesh, and leaves cr->shape null. The caller
// must have taken the old shape out of Bullet's use first.
bool BulletWorld::buildShape(ColliderRec* cr) {
    // The shape goes before the arrays and the terrain data because it reads them in place.
    cr->shape.reset();
    cr->meshInterface.reset();
    cr->meshVertices.clear();
    cr->meshIndices.clear();
    cr->meshSource.reset();
    cr->terrain.reset();
    Vector3 s = absScale(cr->t->lossyScale());
    cr->builtScale = s;
    switch (cr->kind) {
        case ColliderShape::Box: {
            auto* bc = static_cast<BoxCollider*>(cr->c);
            Vector3 he = Vector3::Scale(bc->size(), s) * 0.5f;
            // A box with a zero or tiny side keeps a half extent of at least 0.001, so its volume
            // does not vanish.
            he = Vector3::Max(he, Vector3(1e-3f, 1e-3f, 1e-3f));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // The collision margin shrinks with thin boxes. With a smallest half extent of 0.5 it
            // is 0.04; with 0.1 it is 0.025, a quarter of that extent.
            box->setMargin(std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z})));
            cr->shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            auto* sc = static_cast<SphereCollider*>(cr->c);
            // A sphere cannot be squashed, so the largest scale axis counts: radius 0.5 under
            // scale (1, 2, 3) gives 1.5.
            float r = std::max(1e-3f, sc->radius() * std::max({s.x, s.y, s.z}));
            cr->shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Capsule: {
            auto* cc = static_cast<CapsuleCollider*>(cr->c);
            int d = cc->direction();
            // The radius follows the larger of the two scales across the capsule's axis, and the
            // height follows the scale along it. Bullet wants the length between the cap centres:
            // radius 0.5 and height 2 give 2 - 2 * 0.5 = 1. A height below twice the radius gives
            // 0, which is a sphere.
            float across = d == 0 ? std::max(s.y, s.z) : (d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::max(1e-3f, cc->radius() * across);
            float h = cc->height() * s[d];
            float cyl = std::max(0.0f, h - 2 * r);
            if (d == 0) cr->shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (d == 2) cr->shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else cr->shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Mesh: {
            auto* mc = static_cast<MeshCollider*>(cr->c);
            auto mesh = mc->mesh();
            if (!mesh || mesh->vertices.empty()) return false;
            cr->meshSource = mesh;
            // Bullet's triangle mesh shape is meant for objects that do not move, so any mesh
            // under a body becomes a convex hull, whatever its own setting says.
            bool convex = mc->convex() || cr->owner != nullptr;
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // The false puts off working out the bounds for each point; recalcLocalAabb does
                // it once for the whole hull.
                for (const Vector3& v : mesh->vertices) hull->addPoint(toBt(Vector3::Scale(v, s)), false);
                hull->recalcLocalAabb();
                cr->shape = std::move(hull);
            } else {
                size_t nv = mesh->vertices.size();
                // Incomplete or invalid triangles are left out: of 7 indices the first 6 are read
                // as two triangles and the last is ignored, and a triangle that names a vertex
                // outside the mesh is skipped, since Bullet would read past the array.
                for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                    int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
                    if (a < 0 || b < 0 || c < 0 || size_t(a) >= nv || size_t(b) >= nv || size_t(c) >= nv) continue;
                    cr->meshIndices.insert(cr->meshIndices.end(), {a, b, c});
                }
                if (cr->meshIndices.empty()) return false;
                cr->meshVertices.reserve(nv * 3);
                for (const Vector3& v : mesh->vertices) {
                    Vector3 w = Vector3::Scale(v, cr->t->lossyScale());  // keep mirroring for exact triangles
                    cr->meshVertices.insert(cr->meshVertices.end(), {w.x, w.y, w.z});
                }
                // Bullet keeps pointers into meshIndices and meshVertices instead of copying them,
                // so both arrays must stay unchanged for as long as the shape lives.
                cr->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                    int(cr->meshIndices.size() / 3), cr->meshIndices.data(), int(3 * sizeof(int)), int(nv),
                    cr->meshVertices.data(), int(3 * sizeof(float)));
                cr->shape = std::make_unique<btBvhTriangleMeshShape>(cr->meshInterface.get(), true, true);
            }
            break;
        }
        case ColliderShape::Terrain: {
            auto* tc = static_cast<TerrainCollider*>(cr->c);
            auto data = tc->terrainData();
            if (!data || !data->valid()) return false;
            cr->terrain = data;
            float mn = data->minHeight(), mx = data->maxHeight();
            // Flat ground would give a height range of zero. The lower bound is moved down so the
            // range is at least 0.1: heights all at 5 give 4.9 to 5.
            if (mx - mn < 0.1f) mn = mx - 0.1f;
            auto hf = std::make_unique<btHeightfieldTerrainShape>(data->resolutionX, data->resolutionZ,
                                                                  data->heights.data(), mn, mx, 1, false);
            // Spreads the samples over the terrain's size: 101 samples across 100 units lie 1 unit
            // apart, as there are 100 gaps. Heights are used as they are.
            hf->setLocalScaling(btVector3(data->size.x / float(data->resolutionX - 1), 1.0f,
                                          data->size.z / float(data->resolutionZ - 1)));
            hf->buildAccelerator();
            // Bullet centres a heightfield on the middle of its bounds, while the terrain's
            // transform marks a corner at height zero. This offset joins the two: size 100 by 100
            // with heights 0 to 20 gives (50, 10, 50).
            cr->terrainOrigin = Vector3(data->size.x * 0.5f, (mn + mx) * 0.5f, data->size.z * 0.5f);
            cr->shape = std::move(hf);
            break;
        }
        case ColliderShape::Wheel: return false;
    }
    // childPairAllowed finds the collider and its layer through this pointer.
    cr->shape->setUserPointer(cr);
    return true;
}

// Gives a collider its own collision object: a kinematic one for a trigger that follows a body,
// and a static one for a collider without a body. The record's info is what every filter and
// contact lookup reads, so it is filled in before the object enters the world.
void BulletWorld::makeOwnObject(ColliderRec* cr) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(cr->shape.get());
    cr->info.collider = cr;
    cr->info.body = cr->owner;
    obj->setUserPointer(&cr->info);
    int flags = 0;
    if (cr->owner) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->forceActivationState(DISABLE_DEACTIVATION);
        cr->isFollower = true;
        cr->owner->followers.push_back(cr);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        obj->forceActivationState(ISLAND_SLEEPING);
        statics_.push_back(cr);
    }
    if (cr->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setWorldTransform(colliderWorldFrame(cr));
    // Bullet multiplies the two sides' values; square roots make that the geometric mean.
    const PhysicMaterial& m = cr->c->material();
    obj->setFriction(std::sqrt(std::max(0.0f, m.dynamicFriction)));
    obj->setRestitution(std::sqrt(std::clamp(m.bounciness, 0.0f, 1.0f)));
    cr->object = std::move(obj);
    world_->addCollisionObject(cr->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    cr->inWorld = true;
}

void BulletWorld::readdObject(ColliderRec* cr) {
    if (!cr->object || !cr->inWorld) return;
    // Leaving and entering again makes the broadphase forget the object's pairs and ask PairFilter
    // about each overlap with the new layer.
    world_->removeCollisionObject(cr->object.get());
    world_->addCollisionObject(cr->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

btTransform BulletWorld::colliderWorldFrame(const ColliderRec* cr) const {
    Transform* t = cr->t;
    // Terrain takes its position alone: rotation and scale of the transform have no effect on it.
    if (cr->kind == ColliderShape::Terrain) {
        return btTransform(btQuaternion::getIdentity(), toBt(t->position() + cr->terrainOrigin));
    }
    Vector3 p = t->TransformPoint(colliderCenter(cr->c));
    return btTransform(toBt(t->rotation()), toBt(p));
}

btTransform BulletWorld::followerWorldFrame(const ColliderRec* cr) const { return colliderWorldFrame(cr); }

// Bullet puts a body's origin at its centre of mass, whereas the transform's origin is the
// object's pivot. This goes from pivot to centre, and postStep uses the same comOffset to go back.
// For a pivot at (0, 1, 0), no rotation and an offset of (0, 0.5, 0), the body sits at (0, 1.5,
// 0).
btTransform BulletWorld::bodyFrameFromTransform(const BodyRec* b) const {
    Quaternion r = b->t->rotation();
    Vector3 p = b->t->position() + r * b->comOffset;
    return btTransform(toBt(r), toBt(p));
}

Vector3 BulletWorld::worldCom(const BodyRec* b) const {
    if (b->body) return toSp(b->body->getCenterOfMassPosition());
    return b->t->position() + b->t->rotation() * b->comOffset;
}

// Builds the body's compound, centre of mass, mass and flags anew from its present children and
// puts it in the world. An existing Bullet body is kept and given the new shape, so its velocities
// survive. It is used for first creation, for changed children and for a changed scale.
void BulletWorld::rebuildBody(BodyRec* b) {
    Rigidbody* rb = b->rb;
    // The body leaves the world first, so that no cached pair still refers to the child shapes
    // that are about to change.
    removeBodyFromWorld(b);
    for (ColliderRec* c : b->children)
        if (!c->shape) {
            c->isChild = false;
            c->owner = nullptr;
            c->childIndex = -1;
        }
    b->children.erase(std::remove_if(b->children.begin(), b->children.end(), [](ColliderRec* c) { return !c->shape; }),
                      b->children.end());
    // The object's transform is the truth; the body frame is rebuilt on the (new) centre.
    Vector3 oldCom = b->com;
    if (rb->comSet_) {
        b->com = rb->com_;
    } else if (!b->children.empty()) {
        Vector3 sum;
        float wsum = 0;
        // The automatic centre is the average of the shape centres weighted by bounding box
        // volume. Volumes of 1 at x = 0 and 3 at x = 4 put it at 12 / 4 = 3. It is worked out in
        // world space and then stored in the object's local space.
        for (ColliderRec* c : b->children) {
            float w = shapeVolume(c->shape.get());
            sum += toSp(colliderWorldFrame(c).getOrigin()) * w;
            wsum += w;
        }
        b->com = b->t->InverseTransformPoint(sum / wsum);
    } else {
        b->com = Vector3::zero();
    }
    b->comOffset = Vector3::Scale(b->com, b->t->lossyScale());
    btTransform frame = bodyFrameFromTransform(b);
    btTransform inv = frame.inverse();
    // Compounds with more than 8 children get a bounding box tree; below that, a plain walk over
    // the children is used.
    auto compound = std::make_unique<btCompoundShape>(b->children.size() > 8, int(b->children.size()));
    uint32_t bits = 0;
    for (size_t i = 0; i < b->children.size(); ++i) {
        ColliderRec* c = b->children[i];
        c->local = inv * colliderWorldFrame(c);
        // Contacts and ray hits name a child by its index in the compound. children and the
        // compound therefore have to be filled in the same order, which childAt and WheelRay
        // depend on.
        c->childIndex = int(i);
        c->layer = clampLayer(c->go->layer);
        c->version = c->t->version();
        compound->addChildShape(c->local, c->shape.get());
        bits |= 1u << c->layer;
    }
    b->layerBits = bits;
    // Bullet needs a shape for every body. The placeholder does not collide with anything, because
    // a body without children has no layer bits.
    btCollisionShape* shape = b->children.empty() ? static_cast<btCollisionShape*>(b->placeholder.get())
                                                  : static_cast<btCollisionShape*>(compound.get());
    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo ci(rb->isKinematic() ? 0.0f : rb->mass(), nullptr, shape);
        b->body = std::make_unique<btRigidBody>(ci);
        b->body->setUserPointer(&b->info);
        b->body->setCenterOfMassTransform(frame);
        b->body->setLinearVelocity(toBt(rb->velocity_));
        b->body->setAngularVelocity(toBt(rb->angularVelocity_));
        b->body->setDamping(0, 0);
        b->body->setSleepingThresholds(0.1f, 0.1f);
    } else {
        b->body->setCollisionShape(shape);
        b->body->setCenterOfMassTransform(frame);
    }
    b->compound = std::move(compound);  // the old compound goes only after the swap
    b->kinematic = rb->isKinematic();
    // Mass comes after the new compound is in place, since the inertia is worked out from it.
    // Flags come after mass, because setting a mass of zero makes Bullet mark the body as static,
    // and applyBodyFlags clears that mark for a kinematic body.
    refreshBodyMass(b);
    applyBodyFlags(b);
    b->writtenVersion = b->t->version();
    addBodyToWorld(b);
    b->shapeDirty = false;
    b->loadsDirty = true;
    // Joint pivots are stored relative to the centre of mass, so once the centre has moved the old
    // constraints would hold the wrong points.
    if (!nearlySame(oldCom, b->com)) markJointsOf(b);
}

void BulletWorld::refreshBodyMass(BodyRec* b) {
    Rigidbody* rb = b->rb;
    btVector3 inertia(0, 0, 0);
    float m = std::max(1e-4f, rb->mass());
    if (rb->inertiaSet_) {
        inertia = toBt(rb->inertia_);
    } else if (!b->children.empty()) {
        b->compound->calculateLocalInertia(m, inertia);
    } else {
        float i = 0.4f * m * 0.25f;  // a 0.5 m ball
        inertia = btVector3(i, i, i);
    }
    if (b->kinematic) b->body->setMassProps(0, btVector3(0, 0, 0));
    else b->body->setMassProps(m, inertia);
    b->body->updateInertiaTensor();
}

// Writes the settings that Bullet keeps per body: kinematic flag, sleep state, gravity, frozen
// axes, friction and restitution. It can be called at any time once the body exists, and must be
// called again after the body is added to the world.
void BulletWorld::applyBodyFlags(BodyRec* b) {
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    int flags = body->getCollisionFlags();
    if (b->kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        flags &= ~btCollisionObject::CF_STATIC_OBJECT;
        body->forceActivationState(DISABLE_DEACTIVATION);
        b->stillSteps = 0;
    } else {
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        // A body that has just stopped being kinematic must be allowed to sleep again, and a
        // sleeping one is woken so that the new settings take effect.
        const int state = body->getActivationState();
        if (state == DISABLE_DEACTIVATION || state == ISLAND_SLEEPING) body->forceActivationState(ACTIVE_TAG);
    }
    body->setCollisionFlags(flags);
    if (rb->useGravity() && !b->kinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(toBt(gravity_));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    int c = rb->constraints();
    // A factor of 0 makes Bullet drop forces and impulses along that world axis; 1 lets them
    // through.
    body->setLinearFactor(
        btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(
        btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
    // Frozen axes hold still whatever velocity was set before.
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    // A Bullet body has a single friction and restitution, so the first child's material stands
    // for the whole compound. A body without children gets friction 0.6 and no bounce.
    const PhysicMaterial* m = b->children.empty() ? nullptr : &b->children.front()->c->material();
    body->setFriction(std::sqrt(std::max(0.0f, m ? m->dynamicFriction : 0.6f)));
    body->setRestitution(std::sqrt(std::clamp(m ? m->bounciness : 0.0f, 0.0f, 1.0f)));
}

void BulletWorld::addBodyToWorld(BodyRec* b) {
    if (b->inWorld || !b->body) return;
    world_->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    applyBodyFlags(b);  // adding resets gravity
    b->inWorld = true;
}

void BulletWorld::removeBodyFromWorld(BodyRec* b) {
    if (!b->inWorld || !b->body) return;
    world_->removeRigidBody(b->body.get());
    b->inWorld = false;
}

// Works out how much of the body's mass each wheel carries and stores it as the wheel's
// sprungMass_. The shares start out equal and stay so when the system below has no unique
// solution, as with one or two wheels or with all wheels in one line.
void BulletWorld::computeWheelLoads(BodyRec* b) {
    b->loadsDirty = false;
    size_t n = b->wheels.size();
    if (n == 0 || !b->body) return;
    float m = std::max(1e-4f, b->rb->mass());
    // Wheel positions are taken relative to the centre of mass and along the body's axes, so x and
    // z act directly as lever arms.
    btTransform inv = b->body->getCenterOfMassTransform().inverse();
    std::vector<float> xs(n), zs(n), load(n, m / float(n));
    for (size_t i = 0; i < n; ++i) {
        auto* w = static_cast<WheelCollider*>(b->wheels[i]->c);
        btVector3 p = inv * toBt(b->wheels[i]->t->TransformPoint(w->center));
        xs[i] = float(p.x());
        zs[i] = float(p.z());
    }
    // Least-norm loads that hold the weight with no pitch or roll moment about the centre
    // of mass: L = A^T (A A^T)^-1 b with rows [1], [x], [z].
    double s1 = double(n), sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (size_t i = 0; i < n; ++i) {
        sx += xs[i];
        sz += zs[i];
        sxx += double(xs[i]) * xs[i];
        szz += double(zs[i]) * zs[i];
        sxz += double(xs[i]) * zs[i];
    }
    double M[3][3] = {{s1, sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    double det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                 M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
    if (std::fabs(det) > 1e-9) {
        // Only the first column of the inverse is needed (b = [m, 0, 0]).
        double c0 = (M[1][1] * M[2][2] - M[1][2] * M[2][1]) / det;
        double c1 = -(M[1][0] * M[2][2] - M[1][2] * M[2][0]) / det;
        double c2 = (M[1][0] * M[2][1] - M[1][1] * M[2][0]) / det;
        float total = 0;
        for (size_t i = 0; i < n; ++i) {
            double l = m * (c0 + c1 * xs[i] + c2 * zs[i]);
            // A wheel can push but not pull, so a negative share becomes 0, and the rest is scaled
            // down until the sum is the body's mass again.
            load[i] = float(std::max(0.0, l));
            total += load[i];
        }
        if (total > 0)
            for (auto& l : load) l *= m / total;
    }
    for (size_t i = 0; i < n; ++i) static_cast<WheelCollider*>(b->wheels[i]->c)->sprungMass_ = load[i];
}

void BulletWorld::markJointsOf(BodyRec* b) {
    for (auto& jr : joints_) {
        // A joint not yet built has no a or b, so its own Rigidbody and its connected body are
        // compared too. That way it is also tried again when its missing body changes.
        Rigidbody* own = jr->j->GetComponent<Rigidbody>();
        bool involved = jr->a == b || jr->b == b || own == b->rb || jr->j->connectedBody() == b->rb;
        if (involved) {
            dropJoint(jr.get());
            structureDirty_ = true;
        }
    }
}

// Takes the constraint out of the world before freeing it, and marks the joint for rebuilding. A
// caller that wants it gone for good has to clear dirty or erase the record.
void BulletWorld::dropJoint(JointRec* jr) {
    if (jr->constraint) world_->removeConstraint(jr->constraint.get());
    jr->constraint.reset();
    jr->a = jr->b = nullptr;
    jr->dirty = true;
}

// Builds the Bullet constraint from the joint component and the present poses of its bodies. On an
// early return the record keeps no constraint and stays dirty, and each of the two warnings below
// is given at most once per record, since they share one flag.
void BulletWorld::rebuildJoint(JointRec* jr) {
    dropJoint(jr);
    Joint* j = jr->j;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    BodyRec* a = recOf(own);
    if (!a || !a->body) {
        if (!jr->warned) {
            jr->warned = true;
            Debug::LogWarning("Joint on '" + j->gameObject()->name + "' needs an enabled Rigidbody on its object");
        }
        return;
    }
    Rigidbody* other = j->connectedBody();
    BodyRec* b = nullptr;
    if (other) {
        b = recOf(other);
        if (!b || !b->body) return;  // forms once the other body is in
    }
    if (a == b) {
        if (!jr->warned) {
            jr->warned = true;
            Debug::LogWarning("Joint on '" + j->gameObject()->name + "' is connected to its own body");
        }
        return;
    }
    Transform* t = j->transform();
    Vector3 worldAnchor = t->TransformPoint(j->anchor_);
    Vector3 worldAxis = t->TransformDirection(j->axis_).normalized();
    // An axis without usable length falls back to the object's right direction.
    if (worldAxis.sqrMagnitude() < 0.5f) worldAxis = t->right();
    // The connected anchor is in the other body's local space, or in world space when the joint
    // holds to the world. With automatic setup it is overwritten so that both anchors meet at the
    // present pose.
    if (j->autoConfigure_) j->connectedAnchor_ = b ? b->t->InverseTransformPoint(worldAnchor) : worldAnchor;
    Vector3 worldAnchorB = b ? b->t->TransformPoint(j->connectedAnchor_) : j->connectedAnchor_;
    btTransform fa = a->body->getCenterOfMassTransform();
    btTransform fb = b ? b->body->getCenterOfMassTransform() : btTransform::getIdentity();
    // Bullet wants pivots and axes in each body's own centre of mass frame. For the axes the
    // transposed basis does the turning back, as the transpose of a rotation is its inverse. With
    // no second body fb is the identity, so the B side stays in world space.
    btVector3 pivotA = fa.inverse() * toBt(worldAnchor);
    btVector3 pivotB = fb.inverse() * toBt(worldAnchorB);
    btVector3 axisA = fa.getBasis().transpose() * toBt(worldAxis);
    btVector3 axisB = fb.getBasis().transpose() * toBt(worldAxis);
    std::unique_ptr<btTypedConstraint> c;
    if (auto* h = dynamic_cast<HingeJoint*>(j)) {
        std::unique_ptr<btHingeConstraint> hc;
        if (b) hc = std::make_unique<btHingeConstraint>(*a->body, *b->body, pivotA, pivotB, axisA, axisB);
        else hc = std::make_unique<btHingeConstraint>(*a->body, pivotA, axisA);
        // Limits are given in degrees and Bullet takes radians: 90 becomes about 1.571.
        if (h->useLimits()) hc->setLimit(h->limits().min * Mathf::Deg2Rad, h->limits().max * Mathf::Deg2Rad);
        c = std::move(hc);
    } else {
        // Fixed: both frames meet at the anchor, turned like this body.
        btTransform w(fa.getRotation(), toBt(worldAnchor));
        btTransform frameA = fa.inverse() * w;
        btTransform frameB = fb.inverse() * w;
        if (b) c = std::make_unique<btFixedConstraint>(*a->body, *b->body, frameA, frameB);
        else c = std::make_unique<btFixedConstraint>(*a->body, btTypedConstraint::getFixedBody(), frameA, frameB);
    }
    if (std::isfinite(j->breakForce_) && j->breakForce_ >= 0) {
        Runtime* rt = Runtime::CurrentOrNull();
        float dt = rt ? rt->time().fixedDeltaTime : 0.02f;
        // Bullet compares the impulse of a single step, so the force is multiplied by the step
        // time: a break force of 100 at 0.02 s gives a threshold of 2. An infinite or negative
        // force sets no threshold.
        c->setBreakingImpulseThreshold(j->breakForce_ * dt);
    }
    world_->addConstraint(c.get(), !j->enableCollision_);
    a->body->activate(true);
    if (b) b->body->activate(true);
    jr->constraint = std::move(c);
    jr->a = a;
    jr->b = b;
    jr->dirty = false;
}

const JointRec* BulletWorld::jointOf(const Joint* j) const {
    for (auto& jr : joints_)
        if (jr->j == j) return jr.get();
    return nullptr;
}

// Hands out a body that is ready for use, building waiting changes first. Null means that the
// component is not registered here or still has no Bullet body.
BodyRec* BulletWorld::bodyOf(const Rigidbody* rb) {
    BodyRec* b = recOf(rb);
    if (!b) return nullptr;
    if (structureDirty_) resolve();
    return b->body ? b : nullptr;
}

Rigidbody* BulletWorld::attachedBody(const Collider* c) {
    ColliderRec* cr = recOf(c);
    if (!cr) return nullptr;
    // The owner is settled in resolve(), so waiting changes are applied before it is read.
    resolve();
    return cr->owner ? cr->owner->rb : nullptr;
}

Rigidbody* BulletWorld::bodyComponent(const ColliderRec* cr) const { return cr->owner ? cr->owner->rb : nullptr; }

// An index outside the compound falls back to the first child, so a contact still gets a collider;
// null comes back just for a body without children.
ColliderRec* BulletWorld::childAt(const BodyRec* b, int index) const {
    if (index >= 0 && size_t(index) < b->children.size()) return b->children[size_t(index)];
    return b->children.empty() ? nullptr : b->children.front();
}

ColliderRec* BulletWorld::colliderOfPoint(const ObjInfo* info, int index) const {
    if (info->collider) return info->collider;
    return info->body ? childAt(info->body, index) : nullptr;
}

// ------------------------------------------------------------------ stepping

void BulletWorld::wakeKinematic(BodyRec* b) {
    b->stillSteps = 0;
    btRigidBody* body = b->body.get();
    if (body && body->getActivationState() == ISLAND_SLEEPING) {
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setDeactivationTime(0);
    }
}

// Moves the Bullet body to where the transform now is, after other code has changed it. Children
// moved relative to the body get new places in the compound, followers are carried along, and a
// changed scale leads to a full rebuild.
void BulletWorld::teleport(BodyRec* b) {
    if (!b->body) return;
    if (b->kinematic) wakeKinematic(b);
    b->comOffset = Vector3::Scale(b->com, b->t->lossyScale());
    btTransform f = bodyFrameFromTransform(b);
    if (b->kinematic) {
        b->body->setWorldTransform(f);
        // Bullet works out a kinematic body's velocity from the gap between its interpolation pose
        // and its world pose. Setting both alike makes this a jump without velocity, which would
        // otherwise push whatever is in the way.
        b->body->setInterpolationWorldTransform(f);
    } else {
        b->body->setCenterOfMassTransform(f);
        b->body->activate(true);
    }
    if (b->inWorld) world_->updateSingleAabb(b->body.get());
    b->writtenVersion = b->t->version();
    bool rebuild = false;
    btTransform inv = f.inverse();
    for (ColliderRec* c : b->children) {
        if (!nearlySame(absScale(c->t->lossyScale()), c->builtScale)) {
            rebuild = true;
            continue;
        }
        // A child on the body's own object moves with it as one, so its place in the compound is
        // unchanged; just children on other objects need the comparison.
        if (c->t != b->t) {
            btTransform local = inv * colliderWorldFrame(c);
            if (!sameTransform(local, c->local)) {
                c->local = local;
                b->compound->updateChildTransform(c->childIndex, local, true);
                if (b->inWorld) world_->updateSingleAabb(b->body.get());
            }
        }
        c->version = c->t->version();
    }
    for (ColliderRec* c : b->followers)
        if (c->object) c->object->setWorldTransform(colliderWorldFrame(c));
    if (rebuild) {
        removeBodyFromWorld(b);  // drop the pair algorithms before their shapes change
        for (ColliderRec* c : b->children)
            if (!nearlySame(absScale(c->t->lossyScale()), c->builtScale)) buildShape(c);
        rebuildBody(b);
    }
}

// Looks for changes made to transforms and layers since the last look. It must run after
// resolve(), as it skips bodies that are not built, and another resolve() should follow, because a
// rebuilt body can leave joints waiting.
void BulletWorld::poll() {
    for (auto& bp : bodies_) {
        BodyRec* b = bp.get();
        if (!b->body) continue;
        // postStep and teleport store the version after their own writes, so a difference means
        // that other code moved the object.
        if (b->t->version() != b->writtenVersion) {
            teleport(b);
        } else {
            for (ColliderRec* c : b->children)
                if (c->t->version() != c->version) {
                    teleport(b);
                    // teleport goes through all children, so one moved child is enough to stop
                    // looking.
                    break;
                }
        }
        bool readd = false;
        uint32_t bits = 0;
        for (ColliderRec* c : b->children) {
            int l = clampLayer(c->go->layer);
            if (l != c->layer) {
                c->layer = l;
                readd = true;
            }
            bits |= 1u << c->layer;
        }
        if (readd && b->inWorld) {
            // The filter reads layerBits, so they have to be right before the body goes back in
            // and its pairs form again.
            b->layerBits = bits;
            removeBodyFromWorld(b);
            addBodyToWorld(b);
        }
        for (ColliderRec* c : b->followers) {
            int l = clampLayer(c->go->layer);
            if (l != c->layer) {
                c->layer = l;
                readdObject(c);
            }
        }
        for (ColliderRec* c : b->wheels) {
            int l = clampLayer(c->go->layer);
            if (l == c->layer) continue;
            c->layer = l;
            b->body->activate(true);  // a parked car looks at the ground again
        }
    }
    // Static colliders: a moved one is placed again (or re-homed, when it now sits under a
    // rigid body), a re-layered one re-enters the broadphase.
    std::vector<ColliderRec*> rehome;
    ++pollTick_;
    for (size_t si = 0; si < statics_.size(); ++si) {
        ColliderRec* cr = statics_[si];
        uint32_t v = cr->t->version();
        if (v != cr->version) {
            cr->version = v;
            if (findOwner(cr) || !nearlySame(absScale(cr->t->lossyScale()), cr->builtScale)) {
                rehome.push_back(cr);
            } else if (cr->object) {
                cr->object->setWorldTransform(colliderWorldFrame(cr));
                world_->updateSingleAabb(cr->object.get());
            }
        }
        // Static colliders rarely change layer: each is looked at every fourth step.
        if (((si + pollTick_) & 3u) != 0) continue;
        int l = clampLayer(cr->go->layer);
        if (l != cr->layer) {
            cr->layer = l;
            readdObject(cr);
        }
    }
    if (!rehome.empty()) {
        for (ColliderRec* cr : rehome) pending_.push_back(cr);
        structureDirty_ = true;
        for (ColliderRec* cr : rehome) {
            detach(cr);
            cr->shape.reset();
        }
        resolve();
    }
}

// The first resolve() builds what is waiting, so that poll() can compare it with the transforms;
// the second one picks up work that poll() raised, such as joints of a body whose centre moved.
void BulletWorld::syncTransforms() {
    resolve();
    poll();
    resolve();
    if (Runtime* rt = Runtime::CurrentOrNull()) lastQueryFrame_ = rt->time().frameCount;
}

// Scene queries in one frame share a single sync: the first one does the work and later ones skip
// it, unless colliders, bodies or joints have changed since.
void BulletWorld::syncForQuery() {
    Runtime* rt = Runtime::CurrentOrNull();
    long frame = rt ? rt->time().frameCount : -2;
    if (frame != lastQueryFrame_ || structureDirty_) syncTransforms();
}

// Feeds each body's wishes into Bullet before the step: pending moves, drag, gathered forces and
// hinge settings. Kinematic bodies are also put to sleep here once they have stopped moving.
void BulletWorld::preStep(float dt) {
    for (auto& bp : bodies_) {
        BodyRec* b = bp.get();
        if (!b->body || !b->inWorld) continue;
        Rigidbody* rb = b->rb;
        btRigidBody* body = b->body.get();
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            // A missing half of the move is filled from the present transform, so moving the
            // position alone keeps the rotation, and the other way round.
            Vector3 p = rb->hasMoveTarget_ ? rb->movePosition_ : b->t->position();
            Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_ : b->t->rotation();
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            b->t->SetPositionAndRotation(p, q);
            if (b->kinematic) {
                wakeKinematic(b);
                // Only the target frame: Bullet turns the move into a velocity for this step.
                b->body->setWorldTransform(bodyFrameFromTransform(b));
                world_->updateSingleAabb(body);
                b->writtenVersion = b->t->version();
                // Moving the body's transform moves its children too, so their versions are noted
                // as well; otherwise poll() would take the move for one from outside and teleport
                // the body.
                for (ColliderRec* c : b->children) c->version = c->t->version();
                for (ColliderRec* c : b->followers)
                    if (c->object) c->object->setWorldTransform(colliderWorldFrame(c));
            } else {
                teleport(b);
            }
        }
        if (b->kinematic) {
            // Forces do not act on a kinematic body, and dropping them here keeps them from
            // building up and striking at once when it turns dynamic.
            rb->force_ = rb->torque_ = Vector3::zero();
            // Still for a few steps: to sleep, with no velocity left over from its last move.
            if (++b->stillSteps > 2 && body->getActivationState() != ISLAND_SLEEPING) {
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
                body->forceActivationState(ISLAND_SLEEPING);
            }
            b->preVelocity = toSp(body->getLinearVelocity());
            continue;
        }
        // Drag divides the velocity and does not subtract from it, so a large drag slows a body
        // without turning it round: drag 1 at 0.02 s gives 1 / 1.02, about 0.98 of the speed.
        // Negative drag counts as 0.
        btVector3 v = body->getLinearVelocity() * (1.0f / (1.0f + std::max(0.0f, rb->drag()) * dt));
        btVector3 w = body->getAngularVelocity() * (1.0f / (1.0f + std::max(0.0f, rb->angularDrag()) * dt));
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
        if (rb->force_.sqrMagnitude() > 0 || rb->torque_.sqrMagnitude() > 0) {
            body->applyCentralForce(toBt(rb->force_));
            body->applyTorque(toBt(rb->torque_));
            body->activate(true);
            rb->force_ = rb->torque_ = Vector3::zero();
        }
        // Kept for gatherContacts, because after the step the solver has already changed the
        // velocity that the bodies met with.
        b->preVelocity = toSp(v);
    }
    // Hinge motors, limits and springs follow their components every step.
    for (auto& jr : joints_) {
        auto* h = dynamic_cast<HingeJoint*>(jr->j);
        if (!h || !jr->constraint) continue;
        auto* hc = static_cast<btHingeConstraint*>(jr->constraint.get());
        // Bullet's motor takes radians per second and a largest impulse per step, hence the
        // conversion from degrees and the factor dt.
        hc->enableAngularMotor(h->useMotor(), h->motor().targetVelocity * Mathf::Deg2Rad,
                               std::max(0.0f, h->motor().force) * dt);
        if (h->useSpring) {
            float angle = hc->getHingeAngle();
            // Bullet's hinge turns about the third column of its frame. Frame A is stored in body
            // A's space, so body A's rotation brings the axis into world space.
            btVector3 axis =
                hc->getRigidBodyA().getCenterOfMassTransform().getBasis() * hc->getAFrame().getBasis().getColumn(2);
            btVector3 wa = hc->getRigidBodyA().getAngularVelocity(), wb = hc->getRigidBodyB().getAngularVelocity();
            float rel = float((wb - wa).dot(axis));
            float torque =
                -(h->spring.spring * (angle - h->spring.targetPosition * Mathf::Deg2Rad) + h->spring.damper * rel);
            // The two bodies get equal and opposite torques, so the spring adds no spin to the
            // pair as a whole.
            hc->getRigidBodyA().applyTorque(-axis * torque);
            hc->getRigidBodyB().applyTorque(axis * torque);
            hc->getRigidBodyA().activate();
            hc->getRigidBodyB().activate();
        }
    }
}

namespace {

// What a car's wheels might touch: one broadphase query around all four rays, so each ray
// then tests a handful of objects instead of walking the whole tree.
struct WheelGather : btBroadphaseAabbCallback {
    const BulletWorld* w;
    const BodyRec* self;
    uint32_t layers;
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjInfo*>(obj->getUserPointer());
        // Returning true keeps the broadphase walk going; the object is merely left out of the
        // list.
        if (!info || info->body == self) return true;
        if (info->collider) {
            if (!info->collider->trigger && w->layerBitsCollide(layers, 1u << info->collider->layer))
                out->push_back(obj);
        } else if (info->body && w->layerBitsCollide(layers, info->body->layerBits)) {
            out->push_back(obj);
        }
        return true;
    }
};

// The suspension ray of one wheel: the nearest solid surface that the wheel's layer may
// touch, skipping the wheel's own body.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const BulletWorld* w;
    const BodyRec* self;
    int layer;
    ColliderRec* hitRec = nullptr;
    WheelRay(const BulletWorld* world, const BodyRec* body, int l, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), w(world), self(body), layer(l) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjInfo*>(obj->getUserPointer());
        if (!info) return false;
        if (info->body == self) return false;
        if (info->collider) return !info->collider->trigger && w->layersCollide(layer, info->collider->layer);
        return info->body && w->layerBitsCollide(1u << layer, info->body->layerBits);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* info = static_cast<ObjInfo*>(r.m_collisionObject->getUserPointer());
        ColliderRec* cr = info->collider;
        if (!cr && info->body) {
            // For a compound Bullet reports the number of the child that was hit in
            // m_triangleIndex, the same index rebuildBody gave it.
            int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            const auto& ch = info->body->children;
            cr = (idx >= 0 && size_t(idx) < ch.size()) ? ch[size_t(idx)] : nullptr;
        }
        // The compound passed on its combined layers, but this child may be on a layer the wheel
        // ignores. Returning the present fraction leaves the best hit as it was, so the ray can
        // still find something behind.
        if (!cr || !w->layersCollide(layer, cr->layer)) return m_closestHitFraction;
        hitRec = cr;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// Casts one ray per wheel, lets the wheel component turn the result into forces, and applies them
// to the car and to the ground. It runs before Bullet's step, which is when the forces take
// effect.
void BulletWorld::runWheels(float dt) {
    for (auto& bp : bodies_) {
        BodyRec* b = bp.get();
        if (b->wheels.empty() || !b->body || !b->inWorld || b->kinematic) continue;
        btRigidBody* body = b->body.get();
        if (!body->isActive()) {
            bool driven = false;
            for (ColliderRec* cr : b->wheels) driven |= static_cast<WheelCollider*>(cr->c)->motorTorque != 0;
            if (!driven) continue;  // a parked car may sleep
            body->activate(true);
        }
        btVector3 com = body->getCenterOfMassPosition();
        rays_.clear();
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        uint32_t layers = 0;
        for (ColliderRec* cr : b->wheels) {
            auto* w = static_cast<WheelCollider*>(cr->c);
            Vector3 up = cr->t->up();
            Vector3 origin = cr->t->TransformPoint(w->center);
            // The ray reaches down by the full suspension travel plus the wheel's radius: 0.3 and
            // 0.35 give 0.65. The lower bound of 0.01 on the radius keeps the ray from having no
            // length.
            float len = std::max(0.0f, w->suspensionDistance) + std::max(0.01f, w->radius);
            rays_.push_back({up, origin, len});
            btVector3 a = toBt(origin), e = toBt(origin - up * len);
            lo.setMin(a);
            lo.setMin(e);
            hi.setMax(a);
            hi.setMax(e);
            layers |= 1u << cr->layer;
        }
        candidates_.clear();
        WheelGather gather;
        gather.w = this;
        gather.self = b;
        gather.layers = layers;
        gather.out = &candidates_;
        btVector3 margin(0.05f, 0.05f, 0.05f);
        // The box covers all rays with 0.05 to spare on each side.
        broadphase_->aabbTest(lo - margin, hi + margin, gather);
        for (size_t wi = 0; wi < b->wheels.size(); ++wi) {
            ColliderRec* cr = b->wheels[wi];
            auto* w = static_cast<WheelCollider*>(cr->c);
            Transform* wt = cr->t;
            Vector3 up = rays_[wi].up;
            Vector3 origin = rays_[wi].origin;
            float len = rays_[wi].len;
            btVector3 from = toBt(origin), to = toBt(origin - up * len);
            WheelRay ray(this, b, cr->layer, from, to);
            btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
            for (btCollisionObject* obj : candidates_) {
                // Testing a single object skips Bullet's own filter call, so the wheel's filter is
                // asked here.
                if (!ray.needsCollision(obj->getBroadphaseHandle())) continue;
                btCollisionWorld::rayTestSingle(fromT, toT, obj, obj->getCollisionShape(), obj->getWorldTransform(),
                                                ray);
            }
            WheelCollider::Contact c;
            c.up = up;
            c.forward = Quaternion::AngleAxis(w->steerAngle, up) * wt->forward();
            btRigidBody* ground = nullptr;
            if (ray.hasHit() && ray.hitRec) {
                c.hit = true;
                // The hit fraction runs from 0 at the origin to 1 at the ray's end: 0.5 on a ray
                // of 0.65 is a distance of 0.325.
                c.distance = float(ray.m_closestHitFraction) * len;
                c.point = toSp(ray.m_hitPointWorld);
                c.normal = toSp(ray.m_hitNormalWorld).normalized();
                if (c.normal.sqrMagnitude() < 0.5f) c.normal = up;
                c.collider = ray.hitRec->c;
                btVector3 v = body->getVelocityInLocalPoint(ray.m_hitPointWorld - com);
                if (BodyRec* g = ray.hitRec->owner; g && g->body && g->inWorld) {
                    ground = g->body.get();
                    // The tyre needs its speed over the ground, so the ground's own velocity at
                    // that point is taken off; a car at rest on a moving platform then has no
                    // slip.
                    v -= ground->getVelocityInLocalPoint(ray.m_hitPointWorld - ground->getCenterOfMassPosition());
                    // A kinematic platform still lends its velocity above, but takes no push back.
                    if (g->kinematic) ground = nullptr;
                }
                c.pointVelocity = toSp(v);
            }
            // Called with or without ground under the wheel, so the component is updated each
            // time; forces are applied just when there was a hit.
            WheelCollider::Forces f = w->Simulate(c, dt);
            if (!c.hit) continue;
            btVector3 p = toBt(c.point);
            // The tyre force acts higher up along the wheel's up direction by the set distance. A
            // point nearer the height of the centre of mass makes the car lean less in turns.
            btVector3 tp = toBt(c.point + up * w->forceAppPointDistance);
            body->applyForce(toBt(f.suspension), p - com);
            body->applyForce(toBt(f.tyre), tp - com);
            if (ground) {
                btVector3 gcom = ground->getCenterOfMassPosition();
                ground->applyForce(-toBt(f.suspension + f.tyre), p - gcom);
                ground->activate(true);
            }
        }
    }
}

// Writes the new poses of awake dynamic bodies to their transforms and clears away joints that
// broke during the step.
void BulletWorld::postStep(float) {
    for (auto& bp : bodies_) {
        BodyRec* b = bp.get();
        if (!b->body || !b->inWorld || b->kinematic || !b->body->isActive()) continue;
        btRigidBody* body = b->body.get();
        float maxW = std::max(0.0f, b->rb->maxAngularVelocity());
        btVector3 w = body->getAngularVelocity();
        // Scales the spin down to the limit and keeps its axis: a limit of 7 with a spin of 14
        // halves it.
        if (w.length2() > maxW * maxW) body->setAngularVelocity(w * (maxW / w.length()));
        const btTransform& f = body->getCenterOfMassTransform();
        Quaternion r = toSp(f.getRotation()).normalized();
        Vector3 p = toSp(f.getOrigin()) - r * b->comOffset;
        b->t->SetPositionAndRotation(p, r);
        // Noting the versions after this write keeps poll() from taking the result of the
        // simulation for a move from outside.
        b->writtenVersion = b->t->version();
        for (ColliderRec* c : b->children) c->version = c->t->version();
        for (ColliderRec* c : b->followers)
            if (c->object) c->object->setWorldTransform(colliderWorldFrame(c));
    }
    for (auto& jr : joints_) {
        // Bullet disables a constraint that went over its breaking threshold, which is how a
        // broken joint is recognised.
        if (!jr->constraint || jr->constraint->isEnabled()) continue;
        Joint* j = jr->j;
        dropJoint(jr.get());
        // dropJoint marked the joint dirty, which would have it built again; a broken one must
        // stay gone until its component is destroyed.
        jr->dirty = false;
        j->broken_ = true;
        Debug::Log("Joint on '" + j->gameObject()->name + "' broke");
        j->runtime().Destroy(j);
    }
}

void BulletWorld::step(float dt) {
    if (dt <= 0) return;
    resolve();
    poll();
    resolve();
    preStep(dt);
    runWheels(dt);
    // With zero substeps Bullet advances by exactly dt in a single step and keeps no leftover
    // time, so the caller decides the step size.
    world_->stepSimulation(dt, 0, dt);
    postStep(dt);
    ++stepCount_;
    gatherContacts();
    deliverEvents();
    // The transforms agree with Bullet after a step, so queries later in this frame need no
    // further sync.
    if (Runtime* rt = Runtime::CurrentOrNull()) lastQueryFrame_ = rt->time().frameCount;
}

// ------------------------------------------------------------------ contacts

void BulletWorld::gatherContacts() {
    auto velocityOf = [](const ColliderRec* cr) -> Vector3 {
        const BodyRec* b = cr->owner;
        if (!b || !b->body) return Vector3::zero();
        // A kinematic body's velocity is worked out by Bullet within the step, so it is read
        // afterwards; a dynamic one uses the value saved before the solver changed it.
        return b->kinematic ? toSp(b->body->getLinearVelocity()) : b->preVelocity;
    };
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        auto* ia = static_cast<ObjInfo*>(m->getBody0()->getUserPointer());
        auto* ib = static_cast<ObjInfo*>(m->getBody1()->getUserPointer());
        if (!ia || !ib) continue;
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRec* c0 = colliderOfPoint(ia, pt.m_index0);
            ColliderRec* c1 = colliderOfPoint(ib, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trig = c0->trigger || c1->trigger;
            // Bullet keeps points for shapes that are close but still apart. A trigger counts just
            // when the shapes touch or overlap.
            if (trig && pt.getDistance() > 0) continue;
            // Putting the smaller id first gives one key per pair, whichever side Bullet lists
            // first: ids 7 and 3 are both times stored as (3, 7).
            bool swap = c0->id > c1->id;
            ColliderRec* ca = swap ? c1 : c0;
            ColliderRec* cb = swap ? c0 : c1;
            auto [it, inserted] = pairs_.try_emplace(PairKey{ca->id, cb->id});
            PairState& p = it->second;
            if (inserted) {
                p.a = ca->c;
                p.b = cb->c;
                p.trigger = trig;
                p.generation = ++generation_;
                p.fresh = true;
            }
            // At the pair's first point in this step the old contacts are cleared; further points
            // add to them. Two compounds can give several points for the same pair of children.
            if (p.seen != stepCount_) {
                p.seen = stepCount_;
                p.contacts.clear();
                p.impulseOnA = Vector3::zero();
                p.relativeVelocity = velocityOf(cb) - velocityOf(ca);
            }
            if (p.trigger) continue;
            // Bullet's normal points from body1 towards body0.
            Vector3 nrm = toSp(pt.m_normalWorldOnB);
            // Turned so that it points towards collider a, which makes normal times impulse the
            // push that a receives.
            Vector3 normalA = swap ? -nrm : nrm;
            ContactPoint cp;
            cp.point = (toSp(pt.getPositionWorldOnA()) + toSp(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = normalA;
            cp.separation = float(pt.getDistance());
            cp.impulse = float(pt.getAppliedImpulse());
            cp.thisCollider = ca->c;
            cp.otherCollider = cb->c;
            p.impulseOnA += normalA * cp.impulse;
            p.contacts.push_back(std::move(cp));
        }
    }
}

// Compares the pairs with the step number and sends exit, enter and stay events. The list is made
// up completely before any handler runs, since handlers may add or remove colliders and so change
// pairs_.
void BulletWorld::deliverEvents() {
    struct Ev {
        int type;
        PairKey key;
        uint64_t generation;
    };
    std::vector<Ev> evs;
    std::vector<PairState> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        if (p.seen == stepCount_) {
            evs.push_back({p.fresh ? kEnter : kStay, it->first, p.generation});
            p.fresh = false;
            ++it;
        } else {
            ended.push_back(std::move(p));
            it = pairs_.erase(it);
        }
    }
    deliverExits(ended);
    for (const Ev& e : evs) {
        auto it = pairs_.find(e.key);
        // A pair can end during delivery and a new one can start under the same key. The
        // generation number differs then, so the stale event is dropped.
        if (it == pairs_.end() || it->second.generation != e.generation) continue;  // ended meanwhile
        PairState p = it->second;  // handlers may end the pair while we deliver
        if (!p.a || !p.b) continue;
        if (p.trigger) {
            deliverTrigger(e.type, p.a.get(), p.b.get());
            // The first side's handlers may have ended the pair, in which case its exit is already
            // out and the other side must not get an enter or stay after it.
            auto again = pairs_.find(e.key);
            if (again == pairs_.end() || again->second.generation != e.generation) continue;
            if (p.a && p.b) deliverTrigger(e.type, p.b.get(), p.a.get());
        } else {
            deliverCollision(e.type, p);
        }
    }
}

void BulletWorld::deliverTrigger(int type, Collider* self, Collider* other) {
    if (!self || !other) return;
    Rigidbody* rb = nullptr;
    if (ColliderRec* cr = recOf(self)) rb = bodyComponent(cr);
    // Holds the other collider by reference and looks it up anew for each receiver, as one handler
    // may destroy it before the next is called.
    Ref<Collider> otherRef = other;
    forEachReceiver(self, rb, [&](Component* comp) {
        Collider* o = otherRef.get();
        if (!o) return;
        if (type == kEnter) comp->OnTriggerEnter(o);
        else if (type == kStay) comp->OnTriggerStay(o);
        else comp->OnTriggerExit(o);
    });
}

// Sends a solid contact event to both sides, each seen from its own point of view. Both views are
// made before the first handler runs, so they agree even if a handler changes the bodies.
void BulletWorld::deliverCollision(int type, const PairState& p) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    ColliderRec* recA = recOf(a);
    ColliderRec* recB = recOf(b);
    Ref<Rigidbody> bodyA = recA ? bodyComponent(recA) : nullptr;
    Ref<Rigidbody> bodyB = recB ? bodyComponent(recB) : nullptr;
    auto view = [&](Collider* other, Rigidbody* otherBody, bool mirrored) {
        Collision c;
        c.collider = other;
        c.rigidbody = otherBody;
        c.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
        // The stored values are from a's side. For b the velocity, impulse and normals change
        // sign, and the two colliders in each contact swap places.
        c.relativeVelocity = mirrored ? -p.relativeVelocity : p.relativeVelocity;
        c.impulse = mirrored ? -p.impulseOnA : p.impulseOnA;
        c.contacts = p.contacts;
        if (mirrored)
            for (auto& cp : c.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
        return c;
    };
    const Collision forA = view(b, bodyB.get(), false);
    const Collision forB = view(a, bodyA.get(), true);
    auto send = [type](Component* comp, const Collision& c) {
        if (type == kEnter) comp->OnCollisionEnter(c);
        else if (type == kStay) comp->OnCollisionStay(c);
        else comp->OnCollisionExit(c);
    };
    Ref<Collider> keepA = a, keepB = b;
    forEachReceiver(a, bodyA.get(), [&](Component* comp) { send(comp, forA); });
    if (keepA && keepB) forEachReceiver(keepB.get(), bodyB.get(), [&](Component* comp) { send(comp, forB); });
}

// ------------------------------------------------------------------ stats

PhysicsWorld::Stats BulletWorld::stats() const {
    PhysicsWorld::Stats s;
    s.rigidbodies = int(bodies_.size());
    s.staticColliders = int(statics_.size());
    for (auto& b : bodies_) s.wheels += int(b->wheels.size());
    for (auto& jr : joints_) s.joints += jr->constraint ? 1 : 0;
    // Counts the pairs touched in the latest step.
    for (auto& [k, p] : pairs_) s.touchingPairs += p.seen == stepCount_ ? 1 : 0;
    s.steps = long(stepCount_);
    return s;
}

}  // namespace sp
