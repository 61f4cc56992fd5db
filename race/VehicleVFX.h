#pragma once
// The player's hover car effects: the common car effects, plus the drift and lap
// messages, the speed effects on the follow camera and the way back from slow motion.
// It wears the saved car's colour pair, stickers and rim.
#include "race/VehicleAVFX.h"

namespace sp {

class Car;

class VehicleVFX : public VehicleAVFX {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Tick() override;

    void OnLapCleared(Car* car);
    void ResetCamera();
    void ChangeBonnetSticker(int index);
    void ChangeSideSticker(int index);
    void ChangeCarRim(int index);

private:
    int sub_ = 0;
};

}  // namespace sp
