// Ray, sphere and overlap queries of BulletWorld (the stepping half is in BulletWorld.cpp).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainData.h"
#include "engine/physics/WheelCollider.h"

namespace sp {

namespace {

// Caps the reach of a query, so a maxDistance of infinity still gives a finite end point;
// multiplying the direction by infinity would put infinities or NaN into the ray.
constexpr float kLongestRay = 1e5f;

// Negated test, so NaN is turned to 0 along with zero and negative distances, and the callers
// treat 0 as no hit. Infinity comes out as 100000, -1 as 0.
float rayLength(float maxDistance) {
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, kLongestRay);
}

}  // namespace

// The mask is shifted as unsigned, so -1 (every layer) works without sign trouble; the layer must
// lie in 0 to 31. A mask of 5 (binary 101) accepts layers 0 and 2. Triggers pass the layer test
// first and then also need hitTriggers.
bool BulletWorld::queryAccepts(const ColliderRec* cr, int layerMask, bool hitTriggers) const {
    if (!((uint32_t(layerMask) >> cr->layer) & 1u)) return false;
    return !cr->trigger || hitTriggers;
}

// Collects ray hits in two stages: needsCollision discards whole Bullet objects cheaply, then
// addSingleResult works out which collider was struck and checks that one exactly. With all false
// it keeps the nearest hit in best; with all true it keeps one hit per collider in hits.
struct RayFilter : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderRec* cr = nullptr;
        float fraction = 1;
        btVector3 normal;
        int triangle = -1;
    };
    const BulletWorld* w;
    int mask;
    bool triggers;
    bool all;
    Hit best;
    std::map<int, Hit> hits;  // by collider id, so the order never depends on pointers

    RayFilter(const BulletWorld* world, int m, bool t, bool everything)
        : w(world), mask(m), triggers(t), all(everything) {}

    // A compound has no single layer, so this can only ask whether some solid child matches.
    // Children on layers 0 and 3 give layerBits 9, which passes a mask of 8; a hit on the layer 0
    // child is then dropped in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjInfo*>(obj->getUserPointer());
        if (!info) return false;
        if (info->collider) return w->queryAccepts(info->collider, mask, triggers);
        return info->body && (info->body->layerBits & uint32_t(mask)) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* info = static_cast<ObjInfo*>(r.m_collisionObject->getUserPointer());
        // Returning the current closest fraction ignores the hit without shortening the ray, so
        // objects behind it can still be found.
        if (!info) return m_closestHitFraction;
        ColliderRec* cr = info->collider;
        int triangle = -1;
        if (cr) {
            if (r.m_localShapeInfo) triangle = r.m_localShapeInfo->m_triangleIndex;
        } else if (info->body) {
            // For a compound, Bullet puts the child's slot in m_triangleIndex, so here it selects
            // the collider and triangle stays -1. This relies on children being kept in compound
            // order; an index outside the list yields no collider.
            int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            const auto& ch = info->body->children;
            cr = (idx >= 0 && size_t(idx) < ch.size()) ? ch[size_t(idx)] : nullptr;
        }
        if (!cr || !w->queryAccepts(cr, mask, triggers)) return m_closestHitFraction;
        // Shapes may report the normal in the object's own frame; it has to be turned to world
        // axes before it is stored, as fillHit expects world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{cr, float(r.m_hitFraction), n, triangle};
        m_collisionObject = r.m_collisionObject;
        if (all) {
            // One ray can cross the same collider several times, as with the triangles of a mesh,
            // and hits need not arrive in order. If 0.7 comes first and 0.2 later, the entry is
            // replaced and 0.2 remains.
            auto [it, inserted] = hits.try_emplace(cr->id, h);
            if (!inserted && h.fraction < it->second.fraction) it->second = h;
            return m_closestHitFraction;  // keep looking further along
        }
        // Shortening the ray to this hit lets Bullet skip whatever lies further along, and the
        // comparison drops a farther hit that is reported anyway.
        if (h.fraction <= m_closestHitFraction) {
            best = h;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

// The counterpart of RayFilter for a moving sphere. It keeps just the nearest hit, whose fraction
// stays in m_closestHitFraction for sphereCast to turn into a distance.
struct SweepFilter : btCollisionWorld::ConvexResultCallback {
    const BulletWorld* w;
    int mask;
    bool triggers;
    ColliderRec* best = nullptr;
    btVector3 point, normal;

    SweepFilter(const BulletWorld* world, int m, bool t) : w(world), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjInfo*>(obj->getUserPointer());
        if (!info) return false;
        if (info->collider) return w->queryAccepts(info->collider, mask, triggers);
        return info->body && (info->body->layerBits & uint32_t(mask)) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Leaving the closest fraction alone matters here: storing 0 would end the sweep at its
        // start and hide the colliders ahead.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        auto* info = static_cast<ObjInfo*>(r.m_hitCollisionObject->getUserPointer());
        if (!info) return m_closestHitFraction;
        ColliderRec* cr = info->collider;
        if (!cr && info->body) {
            int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            const auto& ch = info->body->children;
            cr = (idx >= 0 && size_t(idx) < ch.size()) ? ch[size_t(idx)] : nullptr;
        }
        if (!cr || !w->queryAccepts(cr, mask, triggers)) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        best = cr;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// Gathers the colliders touching a probe object. A mesh or compound can give many contacts, so
// found is keyed by collider id: each collider appears once, and the order does not depend on
// pointers.
struct OverlapFilter : btCollisionWorld::ContactResultCallback {
    const BulletWorld* w;
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::map<int, ColliderRec*> found;

    OverlapFilter(const BulletWorld* world, const btCollisionObject* p, int m, bool t)
        : w(world), probe(p), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjInfo*>(obj->getUserPointer());
        if (!info) return false;
        if (info->collider) return w->queryAccepts(info->collider, mask, triggers);
        return info->body && (info->body->layerBits & uint32_t(mask)) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart, with a positive distance;
        // touching is 0 and penetration is negative.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the contact, so the other side is found by
        // comparison, not by position.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        // The leaf may be a triangle of a mesh or terrain: climb to the shape we made.
        for (const btCollisionObjectWrapper* wr = other; wr; wr = wr->m_parent) {
            // Requires the user pointer of a shape met here to be a ColliderRec or null. A
            // compound's child is reached before the compound itself, so the climb stops at the
            // exact collider, whose layer and trigger flag are then checked.
            auto* cr = static_cast<ColliderRec*>(wr->getCollisionShape()->getUserPointer());
            if (!cr) continue;
            if (w->queryAccepts(cr, mask, triggers)) found[cr->id] = cr;
            break;
        }
        return 0;
    }
};

// Turns a raw hit into the RaycastHit given to callers. Point and normal must be in world space. A
// null out is allowed, for callers that want just a yes or no.
void BulletWorld::fillHit(ColliderRec* cr, const btVector3& point, const btVector3& normal, float distance,
                          int triangle, RaycastHit* out) const {
    if (!out) return;
    *out = RaycastHit{};
    out->point = toSp(point);
    out->normal = toSp(normal).normalized();
    out->distance = distance;
    out->collider = cr->c;
    out->rigidbody = bodyComponent(cr);
    // Triangle data needs a collider with its own object, since a compound's index means a child
    // slot. The bound covers all three corners: triangle 4 reads indices 12 to 14, so at least 15
    // must exist.
    if (cr->kind == ColliderShape::Mesh && cr->shape && cr->meshSource && triangle >= 0 &&
        size_t(triangle) * 3 + 2 < cr->meshIndices.size() && cr->object) {
        out->triangleIndex = triangle;
        const btTransform& wt = cr->object->getWorldTransform();
        int idx[3];
        btVector3 v[3];
        for (int k = 0; k < 3; ++k) {
            idx[k] = cr->meshIndices[size_t(triangle) * 3 + size_t(k)];
            const float* f = &cr->meshVertices[size_t(idx[k]) * 3];
            // meshVertices already holds scaled positions, so only the object's rotation and
            // position are applied; adding the scale here would count it twice.
            v[k] = wt * btVector3(f[0], f[1], f[2]);
        }
        // Barycentric coordinates of the hit in its triangle.
        btVector3 e0 = v[1] - v[0], e1 = v[2] - v[0], ep = point - v[0];
        // Solves ep = bv * e0 + bw * e1 through dot products. With e0 = (2,0,0), e1 = (0,2,0) and
        // ep = (1,0.5,0), den is 16, bv is 8/16 = 0.5, bw is 4/16 = 0.25, leaving bu = 0.25.
        float d00 = float(e0.dot(e0)), d01 = float(e0.dot(e1)), d11 = float(e1.dot(e1));
        float d20 = float(ep.dot(e0)), d21 = float(ep.dot(e1));
        float den = d00 * d11 - d01 * d01;
        // A triangle squashed to a line or point gives den near 0. The division is skipped, so the
        // barycentric and texture coordinates keep their defaults while triangleIndex is still
        // set.
        if (std::fabs(den) > 1e-12f) {
            float bv = (d11 * d20 - d01 * d21) / den;
            float bw = (d00 * d21 - d01 * d20) / den;
            float bu = 1.0f - bv - bw;
            out->barycentricCoordinate = Vector3(bu, bv, bw);
            const auto& uv = cr->meshSource->uv;
            // Texture coordinates are blended only when there is one per source vertex; a mesh
            // without them, or with too few, would otherwise be read out of range.
            if (uv.size() == cr->meshSource->vertices.size()) {
                Vector2 a = uv[size_t(idx[0])], b = uv[size_t(idx[1])], c = uv[size_t(idx[2])];
                out->textureCoord = Vector2(a.x * bu + b.x * bv + c.x * bw, a.y * bu + b.y * bv + c.y * bw);
            }
        }
    } else if (cr->kind == ColliderShape::Terrain && cr->terrain) {
        // Horizontal position as a share of the terrain's size, measured from the object's
        // position without rotation. With the origin at x = 100 and a size of 500, a hit at x =
        // 225 gives 0.25.
        Vector3 origin = cr->t->position();
        out->textureCoord =
            Vector2((out->point.x - origin.x) / cr->terrain->size.x, (out->point.z - origin.z) / cr->terrain->size.z);
    }
}

bool BulletWorld::raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask, bool hitTriggers,
                          RaycastHit* out) {
    Vector3 d = dir.normalized();
    float len = rayLength(maxDistance);
    // A normalised direction has squared length 1, so 0.5 leaves ample room for rounding while
    // turning away one that stayed near zero.
    if (d.sqrMagnitude() < 0.5f || len <= 0) return false;
    // Must run before the test, so that the ray meets objects at their current transforms and with
    // pending structure built.
    syncForQuery();
    btVector3 from = toBt(origin), to = toBt(origin + d * len);
    RayFilter cb(this, layerMask, hitTriggers, false);
    world_->rayTest(from, to, cb);
    if (!cb.best.cr) return false;
    // The ray runs for len along a unit direction, so fraction times len is the distance: 0.25 of
    // a ray of 20 is 5.
    fillHit(cb.best.cr, from.lerp(to, cb.best.fraction), cb.best.normal, cb.best.fraction * len, cb.best.triangle, out);
    return true;
}

std::vector<RaycastHit> BulletWorld::raycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vector3 d = dir.normalized();
    float len = rayLength(maxDistance);
    if (d.sqrMagnitude() < 0.5f || len <= 0) return out;
    syncForQuery();
    btVector3 from = toBt(origin), to = toBt(origin + d * len);
    RayFilter cb(this, layerMask, hitTriggers, true);
    world_->rayTest(from, to, cb);
    for (auto& [id, h] : cb.hits) {
        RaycastHit hit;
        fillHit(h.cr, from.lerp(to, h.fraction), h.normal, h.fraction * len, h.triangle, &hit);
        out.push_back(std::move(hit));
    }
    // Hits come out of the map by collider id, and the stable sort keeps that order for equal
    // distances, which makes ties repeatable.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Sweeps a sphere from origin along dir. The reported distance is how far the sphere's centre
// travels before contact, while the point is where the surfaces meet, so the two do not measure
// the same length.
bool BulletWorld::sphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, int layerMask,
                             bool hitTriggers, RaycastHit* out) {
    Vector3 d = dir.normalized();
    float len = rayLength(maxDistance);
    if (d.sqrMagnitude() < 0.5f || len <= 0 || !(radius > 0)) return false;
    syncForQuery();
    // The sphere is shared with overlapSphere, so each query sets the radius just before using it,
    // and two such queries must not run at the same time.
    querySphere_->setUnscaledRadius(radius);
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin + d * len));
    SweepFilter cb(this, layerMask, hitTriggers);
    world_->convexSweepTest(querySphere_.get(), from, to, cb, 0);
    if (!cb.best) return false;
    // The sweep keeps no triangle, so -1 leaves a mesh hit without triangle or texture data;
    // terrain coordinates are still filled in, as they need just the point.
    fillHit(cb.best, cb.point, cb.normal, float(cb.m_closestHitFraction) * len, -1, out);
    return true;
}

std::vector<Collider*> BulletWorld::overlapSphere(const Vector3& center, float radius, int layerMask,
                                                  bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    syncForQuery();
    querySphere_->setUnscaledRadius(radius);
    // A temporary object that is not added to the world, so other queries and the simulation do
    // not meet it. It borrows querySphere_ and lives just for this call.
    btCollisionObject probe;
    probe.setCollisionShape(querySphere_.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapFilter cb(this, &probe, layerMask, hitTriggers);
    world_->contactTest(&probe, cb);
    for (auto& [id, cr] : cb.found) out.push_back(cr->c);
    return out;
}

// Tests one collider on its own, so other objects cannot block the ray, and layers and the trigger
// flag play no part. A collider that is not registered gives no hit.
bool BulletWorld::colliderRaycast(const Collider* c, const Vector3& origin, const Vector3& dir, float maxDistance,
                                  RaycastHit* out) {
    ColliderRec* cr = recOf(c);
    Vector3 d = dir.normalized();
    float len = rayLength(maxDistance);
    if (!cr || d.sqrMagnitude() < 0.5f || len <= 0) return false;
    syncForQuery();
    // Checked after the sync, because a newly added collider may get its shape there.
    if (!cr->shape) return false;
    // A static collider or follower trigger has its own object; a solid child is represented by
    // its owner's body, and its placement is the body frame combined with local.
    const btCollisionObject* obj = cr->object ? cr->object.get() : (cr->owner ? cr->owner->body.get() : nullptr);
    if (!obj) return false;
    btTransform wt =
        cr->object ? cr->object->getWorldTransform() : cr->owner->body->getCenterOfMassTransform() * cr->local;
    btVector3 from = toBt(origin), to = toBt(origin + d * len);
    struct One : btCollisionWorld::RayResultCallback {
        btVector3 normal;
        int triangle = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool nws) override {
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal =
                nws ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return m_closestHitFraction;
        }
    } cb;
    // The collider's own shape and world frame are passed in, so siblings in the same compound are
    // not tested even when obj is the whole body.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(obj),
                                    cr->shape.get(), wt, cb);
    if (!cb.hasHit()) return false;
    fillHit(cr, from.lerp(to, cb.m_closestHitFraction), cb.normal, float(cb.m_closestHitFraction) * len,
            cr->object ? cb.triangle : -1, out);
    return true;
}

// World-aligned box around a collider, as of the latest sync. An unregistered collider, or one
// with neither shape nor body to place it, gets a default Bounds.
Bounds BulletWorld::colliderBounds(const Collider* c) {
    ColliderRec* cr = recOf(c);
    Bounds b;
    if (!cr) return b;
    syncForQuery();
    // Has to come before the shape test, as a wheel has no Bullet object. Extents are half sizes,
    // so a radius of 0.4 gives a cube 0.8 wide around the wheel's pose, whichever way it is
    // turned.
    if (cr->isWheel) {
        auto* w = static_cast<const WheelCollider*>(c);
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        b.center = p;
        b.extents = Vector3(w->radius, w->radius, w->radius);
        return b;
    }
    if (!cr->shape) return b;
    btTransform wt;
    if (cr->object) wt = cr->object->getWorldTransform();
    else if (cr->owner && cr->owner->body) wt = cr->owner->body->getCenterOfMassTransform() * cr->local;
    else return b;
    btVector3 mn, mx;
    // The box is worked out for the shape in its rotated place, so a turned box collider gets
    // wider bounds than an upright one.
    cr->shape->getAabb(wt, mn, mx);
    b.SetMinMax(toSp(mn), toSp(mx));
    return b;
}

}  // namespace sp
