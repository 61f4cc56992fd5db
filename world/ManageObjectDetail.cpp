/*
 * Turns a whole group of objects on or off by comparing the car's distance with a scaled limit.
 * The car comes from the spawn event or, failing that, a tag lookup in Refresh. The list must be
 * filled before the first switch: a flip over an empty list still changes isActive, leaving the
 * objects as they were.
 */
#include "world/ManageObjectDetail.h"

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sp {

void ManageObjectDetail::Awake() {
    if (!thisTransform) thisTransform = transform();
}

void ManageObjectDetail::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (p) player = p->transform();
        },
        this);
}

void ManageObjectDetail::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

void ManageObjectDetail::Start() {
    // A list filled beforehand wins; otherwise only direct children are taken, once.
    if (!allActive.empty()) return;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) allActive.emplace_back(t->GetChild(i)->gameObject());
}

void ManageObjectDetail::Update() {
    if (Config::refreshObjectQuality) Refresh();
}

void ManageObjectDetail::Refresh() {
    // A group switched off (far away) when a car was spawned missed the event: it takes the
    // car in play when it next looks.
    if (!player)
        if (GameObject* p = GameObject::FindWithTag("Player")) player = p->transform();
    if (!player || !thisTransform) return;
    const float d = Utils::DistanceFast(player->position(), thisTransform->position());
    const float limit = Config::ObjectDistance * DistanceMult;
    // isActive is the remembered state, not read from the objects. With a limit of 100, d = 100
    // hides a shown group, and 99.9 shows it again.
    if (!isActive && d < limit) setAll(true);
    else if (isActive && d >= limit) setAll(false);
}

void ManageObjectDetail::setAll(bool on) {
    isActive = on;
    for (auto& r : allActive)
        if (GameObject* go = r.get()) go->SetActive(on);
}

}  // namespace sp
