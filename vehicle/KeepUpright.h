#pragma once
// Holds its object at a fixed world orientation whatever its parent does: after all frame
// updates the rotation is set back to KeepRot (Euler degrees).
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

class KeepUpright : public Component {
public:
    Vector3 KeepRot{0, 180, 90};
    Quaternion WantedRot = Quaternion::identity();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace sp
