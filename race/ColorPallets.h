#pragma once
// A body colour pair of the race cars: the base colour and the rim-light colour.
#include "engine/math/Color.h"

namespace sp {

struct ColorPallets {
    Color baseColor;
    Color frenselColor;
};

}  // namespace sp
