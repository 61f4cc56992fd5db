#pragma once
// Keeps the helicopter's soft shadow on the ground under it (level, turned with the
// helicopter's heading) and hides it once the ground is too far below to matter.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Transform;

class HeliShadow : public Component {
public:
    static constexpr float MaxHeight = 80;  // m above the ground
    static constexpr int GroundMask = (1 << 9) | (1 << 4);
    Ref<Transform> shadow;

    void LateUpdate() override;
};

}  // namespace sp
