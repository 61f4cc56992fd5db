#pragma once
// Marks a drift-track object: shown only within its own distance of the camera, whatever
// the quality level (ManageObject).
#include "engine/core/Component.h"

namespace sp {

class DistanceObjectTrack : public Component {
public:
    float DistanceMax = 800;  // m, ground distance |dx| + |dz|
};

}  // namespace sp
