#pragma once
// Marks a mission-spot object: switched by the draw distance like DistanceObject, but only
// in free drive. While a mission runs it keeps the state it had when the mission started
// (ManageObject).
#include "engine/core/Component.h"

namespace sp {

class DistanceObjectMission : public Component {};

}  // namespace sp
