#pragma once
// Marks an object that is shown only while the camera is within the draw distance
// (Config::ObjectDistance, ground distance |dx| + |dz|). ManageObject does the switching.
#include "engine/core/Component.h"

namespace sp {

class DistanceObject : public Component {};

}  // namespace sp
