/*
 * Passes a reset request on to the player's CarController, which is looked up at Start and again
 * when the remembered one is gone or has lost its tag.
 */
#include "vehicle/ResetCar.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

// The registered player wins; the scan for the "Player" tag is the fallback, and it skips AI cars.
// Finding neither clears the reference, so ResetPlayerCar does nothing.
void ResetCar::findPlayerController() {
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (CarController* c = p->GetComponent<CarController>()) {
            carControllerRef = c;
            return;
        }
    for (CarController* c : runtime().FindObjectsOfType<CarController>())
        if (c->gameObject()->CompareTag("Player")) {
            carControllerRef = c;
            return;
        }
    carControllerRef = nullptr;
}

void ResetCar::Start() { findPlayerController(); }

void ResetCar::ResetPlayerCar() {
    // A respawned car is a new object: look again when the one we knew is gone.
    if (!carControllerRef || !carControllerRef->gameObject()->CompareTag("Player")) findPlayerController();
    if (CarController* c = carControllerRef.get()) c->ResetCar();
}

}  // namespace sp
