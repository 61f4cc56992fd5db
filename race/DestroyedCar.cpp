/*
 * Moves the spark effect to the first contact point while a collision lasts, and starts it only
 * when it is not already playing.
 */
#include "race/DestroyedCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"

namespace sp {

void DestroyedCar::OnCollisionStay(const Collision& c) {
    ParticleSystem* sparks = wallGrind.get();
    if (!sparks || c.contacts.empty()) return;
    sparks->transform()->SetPosition(c.contacts.front().point);
    if (!sparks->isPlaying()) sparks->Play();
}

}  // namespace sp
