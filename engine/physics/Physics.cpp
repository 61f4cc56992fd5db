/*
 * Static front end that forwards queries and settings to the BulletWorld of the current runtime.
 * Each call looks that world up afresh, so nothing is cached here and switching the current
 * runtime redirects later calls. Queries first reduce their trigger option to a plain bool.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace sp {

namespace {
// Goes through PhysicsWorld::Get, so even reading a setting creates the physics module if the
// runtime has none yet.
BulletWorld& world() { return PhysicsWorld::Current().impl(); }
// An explicit Collide or Ignore wins; UseGlobal reads the world's flag at the time of the call, so
// a changed setting applies from the next query on.
bool triggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::Collide) return true;
    if (q == QueryTriggerInteraction::Ignore) return false;
    return world().queriesHitTriggers;
}
}  // namespace

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::SetGravity(const Vector3& g) { world().setGravity(g); }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers; }
// The flag lives in the world object, so it belongs to one runtime and is not shared between
// runtimes.
void Physics::SetQueriesHitTriggers(bool on) { world().queriesHitTriggers = on; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { world().setIgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return world().ignoreLayerCollision(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The null hit pointer marks a yes-or-no query with no details to fill in.
    return world().raycast(origin, direction, maxDistance, layerMask, triggers(q), nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return world().raycast(origin, direction, maxDistance, layerMask, triggers(q), &hit);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return world().raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers(q), &hit);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // The segment becomes a ray whose maximum distance is its own length: from (0,0,0) to (3,0,4)
    // the limit is 5, so nothing beyond end counts.
    Vector3 d = end - start;
    return world().raycast(start, d, d.magnitude(), layerMask, triggers(q), &hit);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    return world().raycastAll(origin, direction, maxDistance, layerMask, triggers(q));
}
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return world().sphereCast(origin, radius, direction, maxDistance, layerMask, triggers(q), &hit);
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return world().overlapSphere(position, radius, layerMask, triggers(q));
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
    // Builds the whole overlap list just to test whether it is empty, so it costs as much as
    // OverlapSphere.
    return !world().overlapSphere(position, radius, layerMask, triggers(q)).empty();
}
void Physics::SyncTransforms() { world().syncTransforms(); }

}  // namespace sp
