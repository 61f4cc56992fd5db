#pragma once
// Keeps the light copter inside the world. The world's push-back volumes push the player's
// vehicle with a force towards the centre, but the velocity-driven copter (CopterPhysique)
// writes its own velocity every fixed step, so a force barely moves it: past `limit` on x
// or z this turns any outward speed into `push` m/s back towards the centre and stops the
// copter's forward and sideways drive (the player turns round to fly on). After the
// copter's own fixed step (added after it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class CopterPhysique;

class CopterWorldLimit : public Component {
public:
    float limit = 1360;  // m from the centre on x or z
    float push = 4;      // m/s back towards the centre
    Ref<CopterPhysique> copter;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace sp
