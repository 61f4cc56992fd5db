/*
 * Adds up an angle from the set rotor speed each frame and writes it to one local axis. The
 * helicopter reference, from the spawn event or a parent, only decides whether the rotor may turn;
 * the speed arrives through SetRotarSpeed.
 */
#include "air/HeliRotorController.h"

#include "air/HelicopterController.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace sp {

void HeliRotorController::SetRotarSpeed(float v) { rotarSpeed_ = Mathf::Clamp(v, 0.0f, MaxSpeed); }

void HeliRotorController::OnEnable() {
    sub_ = EventManager::OnPlayerSpawned.Subscribe([this](GameObject* p) { onPlayerSpawned(p); }, this);
}

void HeliRotorController::OnDisable() {
    if (sub_) EventManager::OnPlayerSpawned.Unsubscribe(sub_);
    sub_ = 0;
}

void HeliRotorController::onPlayerSpawned(GameObject* player) {
    if (!player) return;
    // A spawned player without a helicopter leaves the present reference as it is.
    if (HelicopterController* h = player->GetComponent<HelicopterController>()) helicopter = h;
}

void HeliRotorController::Start() {
    OriginalRotate = transform()->localEulerAngles();
    // Counting from the model's own y angle avoids a jump on the first frame.
    if (RotateAxis == 1) angle = OriginalRotate.y;
    // A rotor built into a helicopter that is not (yet) the player's still turns with it.
    if (!helicopter) helicopter = GetComponentInParent<HelicopterController>();
}

void HeliRotorController::Update() {
    HelicopterController* h = helicopter.get();
    if (!h || h->IsCrashing) return;
    angle += rotarSpeed_ * Time::deltaTime() * CoefPale4;
    // At 3000 degrees per second a 0.02 s frame adds 60, so 350 becomes 410 and wraps to 50.
    if (angle > 360) angle -= 360;
    Vector3 e = OriginalRotate;
    if (RotateAxis == 0) e.x = angle;
    else if (RotateAxis == 1) e.y = angle;
    else e.z = angle;
    transform()->SetLocalEulerAngles(e);
}

}  // namespace sp
