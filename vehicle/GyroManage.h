#pragma once
// The car's police lights and siren, switched by the lights button (PlayerMove::Breaks)
// and forced off when a mission stops the car. Starts in the state the layout gives.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle/IControlLayer.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class Gyrophare;
class Siren;

class GyroManage : public Component {
public:
    Ref<Gyrophare> gyro1;
    Ref<Gyrophare> gyro2;   // optional
    Ref<Siren> audioSiren;  // optional
    PartnerRef<IControlLayer> myGui;
    bool isActive = false;

    // Toggles lights and siren; returns the new state.
    bool SetGyro();
    void SetForceGyro(bool onoff);

    void Awake() override;
    void Start() override;

private:
    void bars(bool on);
};

}  // namespace sp
