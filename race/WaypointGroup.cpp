/*
 * Rebuilds the trigger children from waypointList, so that route point i, the child named i and
 * waypointCols[i] belong together.
 */
#include "race/WaypointGroup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "race/RaceLayers.h"

namespace sp {

void WaypointGroup::AddWaypointColliders() {
    Runtime& rt = runtime();
    std::vector<Transform*> old(transform()->children().begin(), transform()->children().end());
    // Walks a copy, because destroying a child changes the list of children.
    for (Transform* c : old) rt.DestroyImmediate(c->gameObject());
    waypointCols.clear();
    const size_t n = waypointList.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("waypointCol", transform());
        g->name = std::to_string(i);
        g->layer = race::kLayerWaypoint;
        g->tag = race::kWayPointTag;
        g->transform()->SetPosition(waypointList[i]);
        // The modulo makes the last point face the first. Height is dropped so that triggers stay
        // upright on slopes. A single point, or two at the same place, gives no direction, and the
        // rotation is then left alone.
        Vector3 ahead = waypointList[(i + 1) % n] - waypointList[i];
        ahead.y = 0;
        if (ahead.sqrMagnitude() > 1e-6f) g->transform()->SetRotation(Quaternion::LookRotation(ahead.normalized()));
        if (gateDepth > 0) {
            BoxCollider* b = g->AddComponent<BoxCollider>();
            b->SetSize(Vector3(radius * 2, 16, gateDepth));
            b->SetIsTrigger(true);
            waypointCols.push_back(static_cast<Collider*>(b));
        } else {
            SphereCollider* s = g->AddComponent<SphereCollider>();
            s->SetRadius(radius);
            s->SetIsTrigger(true);
            waypointCols.push_back(static_cast<Collider*>(s));
        }
    }
}

}  // namespace sp
