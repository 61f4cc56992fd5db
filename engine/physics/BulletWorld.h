#pragma once
// Engine-private: the Bullet side of PhysicsWorld. Only engine/physics .cpp files include
// this header; game code sees Rigidbody, Collider, Physics and friends instead.
//
// How components map onto Bullet:
// - A Rigidbody is one btRigidBody whose shape is a compound of the solid colliders on its
//   object and below it (down to the next Rigidbody). Its body frame sits at the centre of
//   mass, turned like the object.
// - A static collider (no Rigidbody above it) is its own btCollisionObject.
// - A trigger on a rigid body is its own kinematic, response-less object that follows the
//   body, so compounds never mix solid and trigger children.
// - A WheelCollider has no Bullet object; the world casts its ray and applies its forces.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

class btHeightfieldTerrainShape;

namespace sp {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
class WheelCollider;
struct CollisionMesh;
struct TerrainData;
struct BodyRec;
struct ColliderRec;
class BulletWorld;

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 toSp(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion toSp(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The user pointer of every Bullet collision object we create.
struct ObjInfo {
    BodyRec* body = nullptr;          // the rigid body it belongs to; null for static colliders
    ColliderRec* collider = nullptr;  // its only collider; null for a rigid body's compound
};

struct ColliderRec {
    BulletWorld* world = nullptr;
    Collider* c = nullptr;
    Transform* t = nullptr;
    GameObject* go = nullptr;
    int id = 0;
    ColliderShape kind = ColliderShape::Box;
    int layer = 0;
    bool trigger = false;
    BodyRec* owner = nullptr;  // rigid body it moves with
    int childIndex = -1;       // slot in the owner's compound
    bool isChild = false;
    bool isFollower = false;
    bool isWheel = false;

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<float> meshVertices;  // scaled copy, 3 floats per vertex
    std::vector<int> meshIndices;
    std::shared_ptr<const CollisionMesh> meshSource;
    std::shared_ptr<const TerrainData> terrain;
    Vector3 terrainOrigin;

    std::unique_ptr<btCollisionObject> object;  // own object: static collider or follower trigger
    ObjInfo info;
    btTransform local = btTransform::getIdentity();  // in the owner's body frame
    Vector3 builtScale = Vector3::one();
    uint32_t version = 0;
    bool inWorld = false;
};

struct BodyRec {
    BulletWorld* world = nullptr;
    Rigidbody* rb = nullptr;
    Transform* t = nullptr;
    GameObject* go = nullptr;
    int id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderRec*> children;   // solid colliders, in compound order
    std::vector<ColliderRec*> followers;  // triggers riding along
    std::vector<ColliderRec*> wheels;
    ObjInfo info;
    uint32_t layerBits = 0;       // layers of the solid children
    uint32_t writtenVersion = 0;  // transform version after our last write
    bool shapeDirty = true;
    bool loadsDirty = true;  // wheel loads need working out again
    bool inWorld = false;
    bool kinematic = false;
    int stillSteps = 0;   // kinematic: steps since it last moved (it sleeps when still)
    Vector3 com;          // local centre of mass the body frame is built on
    Vector3 comOffset;    // com scaled by the object's scale
    Vector3 preVelocity;  // linear velocity before the current step
};

struct JointRec {
    Joint* j = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    bool dirty = true;
    bool warned = false;
};

class BulletWorld {
public:
    explicit BulletWorld(PhysicsWorld& owner);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // ----- registration (from component OnEnable / OnDisable) -----
    // A removal from a destructor passes notify=false: the pairs end without Exit callbacks,
    // which would hand a half-destroyed collider to game code.
    void addCollider(Collider* c);
    void removeCollider(Collider* c, bool notify = true);
    void colliderChanged(Collider* c);  // shape, trigger flag or material
    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb, bool notify = true);
    void bodyChanged(Rigidbody* rb, uint32_t what);
    void addJoint(Joint* j);
    void removeJoint(Joint* j);
    void jointChanged(Joint* j);
    void forget(Component* c);

    // ----- settings -----
    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void setIgnoreLayerCollision(int a, int b, bool ignore);
    bool ignoreLayerCollision(int a, int b) const;
    bool layersCollide(int a, int b) const { return (matrix_[size_t(a & 31)] >> (b & 31)) & 1u; }
    bool layerBitsCollide(uint32_t a, uint32_t b) const;

    // ----- simulation -----
    void step(float dt);
    void syncTransforms();  // structure and every moved transform, now
    void syncForQuery();    // the same, at most once per frame unless the structure changed

    // ----- queries -----
    bool raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* out);
    std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
                                       bool hitTriggers);
    bool sphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, int layerMask,
                    bool hitTriggers, RaycastHit* out);
    std::vector<Collider*> overlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers);
    bool colliderRaycast(const Collider* c, const Vector3& origin, const Vector3& dir, float maxDistance,
                         RaycastHit* out);
    Bounds colliderBounds(const Collider* c);
    Rigidbody* attachedBody(const Collider* c);

    // ----- rigid body access -----
    BodyRec* bodyOf(const Rigidbody* rb);  // builds pending structure first; null when not registered
    void teleport(BodyRec* b);             // body follows its transform now
    // A kinematic body sleeps while it stays put (hundreds of parked props would otherwise have
    // their bounds worked out again every step) and wakes the moment it moves.
    void wakeKinematic(BodyRec* b);
    Vector3 worldCom(const BodyRec* b) const;

    // ----- joint access -----
    const JointRec* jointOf(const Joint* j) const;

    PhysicsWorld::Stats stats() const;

    // Used by the compound child filter (a C callback).
    static bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

private:
    friend struct RayFilter;
    friend struct SweepFilter;
    friend struct OverlapFilter;
    friend struct PairFilter;

    struct PairState {
        Ref<Collider> a, b;  // a has the smaller id
        bool trigger = false;
        uint64_t seen = 0;  // step in which the pair last touched
        uint64_t generation = 0;
        bool fresh = true;                   // not yet announced with Enter
        std::vector<ContactPoint> contacts;  // seen from a
        Vector3 impulseOnA;
        Vector3 relativeVelocity;  // velocity of b minus velocity of a
    };
    using PairKey = std::pair<int, int>;

    // structure
    void resolve();
    BodyRec* findOwner(ColliderRec* cr);
    void attach(ColliderRec* cr, BodyRec* owner);
    void detach(ColliderRec* cr);
    bool buildShape(ColliderRec* cr);
    void makeOwnObject(ColliderRec* cr);
    void rebuildBody(BodyRec* b);
    void refreshBodyMass(BodyRec* b);
    void applyBodyFlags(BodyRec* b);
    void addBodyToWorld(BodyRec* b);
    void removeBodyFromWorld(BodyRec* b);
    void readdObject(ColliderRec* cr);
    void computeWheelLoads(BodyRec* b);
    void rebuildJoint(JointRec* jr);
    void dropJoint(JointRec* jr);
    void markJointsOf(BodyRec* b);

    // per step
    void poll();
    void preStep(float dt);
    void runWheels(float dt);
    void postStep(float dt);
    void gatherContacts();
    void deliverEvents();
    void exitPairsOf(int colliderId);

    // helpers
    btTransform bodyFrameFromTransform(const BodyRec* b) const;
    btTransform colliderWorldFrame(const ColliderRec* cr) const;
    btTransform followerWorldFrame(const ColliderRec* cr) const;
    ColliderRec* childAt(const BodyRec* b, int index) const;
    ColliderRec* colliderOfPoint(const ObjInfo* info, int index) const;
    Rigidbody* bodyComponent(const ColliderRec* cr) const;
    void fillHit(ColliderRec* cr, const btVector3& point, const btVector3& normal, float distance, int triangle,
                 RaycastHit* out) const;
    ColliderRec* recOf(const Collider* c) const;
    BodyRec* recOf(const Rigidbody* rb) const;
    void deliverCollision(int type, const PairState& p);
    // Moves every pair of a collider out of the pair table (its books settled first, as exit
    // handlers may enable or disable other colliders), then tells both sides of each.
    void takePairsOf(int colliderId, std::vector<PairState>& ended);
    void deliverExits(std::vector<PairState>& ended);
    void deliverTrigger(int type, Collider* self, Collider* other);
    bool queryAccepts(const ColliderRec* cr, int layerMask, bool hitTriggers) const;

    PhysicsWorld& owner_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSphereShape> querySphere_;

    Vector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> matrix_;

    // Records are reached through the components' own handles (Collider::rec_,
    // Rigidbody::rec_), set here on registration and cleared on removal.
    std::vector<std::unique_ptr<ColliderRec>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<std::unique_ptr<JointRec>> joints_;
    std::vector<ColliderRec*> statics_;  // static colliders, polled every step
    std::vector<ColliderRec*> pending_;  // new colliders awaiting an owner
    bool structureDirty_ = false;
    long lastQueryFrame_ = -1;

    // Scratch space of the wheel step, kept to avoid allocating every step.
    struct WheelRayScratch {
        Vector3 up, origin;
        float len;
    };
    std::vector<WheelRayScratch> rays_;
    std::vector<btCollisionObject*> candidates_;
    uint32_t pollTick_ = 0;

    std::map<PairKey, PairState> pairs_;
    uint64_t stepCount_ = 0;
    uint64_t generation_ = 0;
    bool warnedOrphanWheel_ = false;
};

}  // namespace sp
