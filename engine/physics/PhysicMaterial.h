#pragma once
// Surface response of a collider: how much it grips and how much it bounces.
namespace sp {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 = no bounce, 1 = perfectly elastic
};

}  // namespace sp
