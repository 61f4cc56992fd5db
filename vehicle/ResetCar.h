#pragma once
// The reset button's action: the player's car (never an AI car) is asked to reset by its
// vehicle controller, which keeps only its heading and lifts it 3 m.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class CarController;

class ResetCar : public Component {
public:
    Ref<CarController> carControllerRef;

    void ResetPlayerCar();

    void Start() override;

private:
    void findPlayerController();
};

}  // namespace sp
