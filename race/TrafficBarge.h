#pragma once
// Slow traffic on a race track: a kinematic hover barge that cruises the inner lane of
// the route, pushing aside whatever it meets. The level's "Traffic" object holds them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace sp {

class TrafficBarge : public Component {
public:
    std::vector<Vector3> path;  // closed loop, in driving order
    float speed = 18;
    float distance = 0;  // along the path

    void FixedUpdate() override;
    // The point and heading at `d` metres along the path.
    void PoseAt(float d, Vector3& pos, Vector3& dir) const;

private:
    std::vector<float> lengths_;
};

}  // namespace sp
