#pragma once
// A push-back volume at the world edge (a trigger). While the player's car (layer 8)
// stays inside, every physics step gives the car's body an acceleration of
// force * (X, 0, Z), mass ignored, once per step however many of its colliders are in.
//
// Build() makes a ready volume: a trigger box on its own object with this component.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Collider;
class Rigidbody;
class Transform;

class RepousseLimite : public Component {
public:
    static constexpr int PlayerLayer = 8;

    float X = 0, Z = 0;           // push direction (towards the world centre)
    float force = 30;             // m/s^2
    bool activeRepousse = false;  // the player was inside at the last step
    Ref<Rigidbody> rbPlayer;      // the player's body (from the player-spawned event)

    // A trigger box of `size` centred at `center` pushing along (x, z).
    static RepousseLimite* Build(const char* name, Transform* parent, const Vector3& center, const Vector3& size,
                                 float x, float z, float force);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

private:
    void touched(Collider* other);
    int subscription_ = 0;
};

}  // namespace sp
