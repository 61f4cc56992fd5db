#pragma once
// The start grid of a race track: one placement per car. The player takes the last one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

struct StartPlacement {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

class StartPoints : public Component {
public:
    std::vector<StartPlacement> points;
};

}  // namespace sp
