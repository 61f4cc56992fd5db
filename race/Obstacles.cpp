/*
 * Turns a fixed stack of props into loose bodies when the first car enters its trigger, and posts
 * a message if that car is the player's.
 */
#include "race/Obstacles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/NotificationManager_1.h"

namespace sp {

void Obstacles::OnTriggerEnter(Collider* other) {
    if (!other || hit_) return;
    Car* car = other->GetComponentInParent<Car>();
    if (!car) return;
    hit_ = true;  // the stack goes once; a second car finds it already flying
    if (car->CarType == Car::type::player)
        if (NotificationManager_1* n = NotificationManager_1::Instance()) n->SmallNotifNormal("Obsticles Destroyed");
    Rigidbody* carBody = car->GetComponent<Rigidbody>();
    Vector3 v = carBody ? carBody->velocity() : Vector3::zero();
    for (const Ref<Rigidbody>& r : rigids)
        if (Rigidbody* rb = r.get()) {
            // A kinematic body ignores forces, so this must come before the impulse. The impulse
            // is divided by the prop's mass: a car at 40 sends a prop of mass 2 off at 20.
            rb->SetIsKinematic(false);
            rb->AddForce(v, ForceMode::Impulse);
        }
    if (AudioSource* s = obsticlesHitAudio.get()) s->Play();
    runtime().Destroy(gameObject(), 4.0f);
}

}  // namespace sp
