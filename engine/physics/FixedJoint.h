#pragma once
// Holds the two bodies in the relative pose they had when the joint formed.
#include "engine/physics/Joint.h"

namespace sp {

class FixedJoint final : public Joint {};

}  // namespace sp
