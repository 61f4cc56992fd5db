#pragma once
// Marks a water volume of the world and what kind it is. Deep water (layer 4) is where
// the car fails; shallow water (tag "ShallowWater") is where its wheels throw spray.
// The game's water components find the volumes by this marker, their layer or tag.
#include "engine/core/Component.h"

namespace sp {

class WaterZone : public Component {
public:
    bool deep = true;
    float surfaceY = 0;  // height of the water surface
};

}  // namespace sp
