#pragma once
// Marks a small object: shown only within a third of the draw distance (ManageObject).
#include "engine/core/Component.h"

namespace sp {

class DistanceObjectMini : public Component {};

}  // namespace sp
