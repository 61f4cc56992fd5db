/*
 * Gives boost to any car that enters the trigger, AI cars included; the "Nitro+" message is posted
 * for the player's car alone, while the log line and the sound follow for every car.
 */
#include "race/NosPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "race/Car.h"
#include "race/NotificationManager_1.h"
#include "race/VehicleMovement.h"

namespace sp {

void NosPickup::OnTriggerEnter(Collider* other) {
    if (!other) return;
    Car* car = other->GetComponentInParent<Car>();
    if (!car) return;
    VehicleMovement* m = car->GetComponent<VehicleMovement>();
    if (!m) return;
    m->IncreamentNos();
    if (car->CarType == Car::type::player)
        if (NotificationManager_1* n = NotificationManager_1::Instance()) n->SmallNotifNormal("Nitro+");
    Debug::Log("NOS Picked");
    if (AudioSource* s = pickupSound.get()) s->Play();
}

}  // namespace sp
