#pragma once
// The physics engine module of a runtime. It is created by the first physics component
// that needs it. Each fixed step it pushes moved transforms to the simulation, runs the
// wheels, steps, writes the new poses back and delivers contact and trigger callbacks.
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/math/Vector3.h"

namespace sp {

class BulletWorld;
class Runtime;

class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The runtime's physics world, made on first use.
    static PhysicsWorld& Get(Runtime& rt);
    static PhysicsWorld& Current();

    int order() const override { return ModuleOrder::Physics; }
    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component* c) override;

    struct Stats {
        int rigidbodies = 0;
        int staticColliders = 0;
        int wheels = 0;
        int joints = 0;
        int touchingPairs = 0;
        long steps = 0;
    };
    Stats stats() const;

    BulletWorld& impl() { return *impl_; }
    const BulletWorld& impl() const { return *impl_; }

private:
    std::unique_ptr<BulletWorld> impl_;
};

}  // namespace sp
