#include "world/ManageProps.h"

#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sp {

void ManageProps::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (p) player = p->transform();
        },
        this);
}

void ManageProps::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

void ManageProps::Update() {
    // A list switched off (far away) when a car was spawned missed the event: it takes the
    // car in play instead.
    if (!player)
        if (GameObject* car = GameObject::FindWithTag("Player")) player = car->transform();
    Transform* p = player.get();
    if (!p) return;
    const Vector3 from = p->position();
    const float limit = float(ObjectDistance);
    for (auto& r : allObjects) {
        GameObject* go = r.get();
        if (!go) continue;  // removed from the world since
        const bool on = Utils::DistanceFast(from, go->transform()->position()) <= limit;
        if (go->activeSelf() != on) go->SetActive(on);
    }
}

}  // namespace sp
