/*
 * Takes the car's transform from the spawn event and, on refresh frames, compares its position
 * with Distance to switch the limit object.
 */
#include "missions/ManageLimit.h"

#include <cmath>

#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sp {

void ManageLimit::Awake() {
    // The manager must stay active to switch the fence, so the fence sits below it.
    if (!thisGameobject && transform()->childCount() > 0) thisGameobject = transform()->GetChild(0)->gameObject();
}

void ManageLimit::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (p) player = p->transform();
        },
        this);
}

void ManageLimit::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

void ManageLimit::Update() {
    if (Config::refreshObjectQuality) Refresh();
}

void ManageLimit::Refresh() {
    Transform* p = player.get();
    if (!p) return;
    const Vector3 pos = p->position();
    // The border is a square: (1200, 1200) is inside although about 1697 m from the origin, and
    // exactly 1250 is still inside.
    const bool beyond = std::abs(pos.x) > Distance || std::abs(pos.z) > Distance;
    // isActive starts true, so the first check near the origin sees a change and hides the object.
    if (beyond == isActive) return;
    isActive = beyond;
    if (GameObject* limit = thisGameobject.get()) limit->SetActive(beyond);
}

}  // namespace sp
