#pragma once
// On a car's wreck: while it scrapes along something, its grind sparks follow the first
// point of contact.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class ParticleSystem;
struct Collision;

class DestroyedCar : public Component {
public:
    Ref<ParticleSystem> wallGrind;

    void OnCollisionStay(const Collision& c) override;
};

}  // namespace sp
