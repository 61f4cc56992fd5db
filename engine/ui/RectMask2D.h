#pragma once
// Clips the drawing (and pointer hits) of everything below this element to its rect.
#include "engine/core/Component.h"

namespace sp {

class RectMask2D : public Component {};

}  // namespace sp
