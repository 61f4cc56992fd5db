/*
 * Pushes the player's car back from a boundary. Trigger callbacks only raise activeRepousse, and
 * FixedUpdate consumes it and applies the acceleration, so several contacts within one step still
 * give one push. The body comes from the spawn event, or from the touching collider if none is
 * known yet.
 */
#include "missions/RepousseLimite.h"

#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

RepousseLimite* RepousseLimite::Build(const char* name, Transform* parent, const Vector3& center, const Vector3& size,
                                      float x, float z, float force) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    auto* push = go->AddComponent<RepousseLimite>();
    push->X = x;
    push->Z = z;
    push->force = force;
    return push;
}

void RepousseLimite::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (!p) return;
            Rigidbody* rb = p->GetComponent<Rigidbody>();
            // The body may sit on a child of the spawned object.
            if (!rb) rb = p->GetComponentInChildren<Rigidbody>();
            rbPlayer = rb;
        },
        this);
}

void RepousseLimite::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
    // Drops a pending contact, so that enabling the volume again does not push a car that has
    // left.
    activeRepousse = false;
}

void RepousseLimite::OnTriggerEnter(Collider* other) { touched(other); }
void RepousseLimite::OnTriggerStay(Collider* other) { touched(other); }

void RepousseLimite::touched(Collider* other) {
    if (!other || !other->gameObject() || other->gameObject()->layer != PlayerLayer) return;
    activeRepousse = true;
    // A car that arrived without the spawn event (a test, a tool) is pushed all the same.
    if (!rbPlayer) rbPlayer = other->attachedRigidbody();
}

void RepousseLimite::FixedUpdate() {
    if (!activeRepousse) return;
    // Cleared on each step, so the push lasts only while stay callbacks keep raising it and no
    // exit callback is needed.
    activeRepousse = false;
    if (Rigidbody* rb = rbPlayer.get()) rb->AddForce(Vector3(X, 0, Z) * force, ForceMode::Acceleration);
}

}  // namespace sp
