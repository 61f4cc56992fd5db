/*
 * Ties the simulation to a runtime: Get finds or adds the module, and steps, destroyed components
 * and statistics go on to BulletWorld.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BulletWorld.h"

namespace sp {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<BulletWorld>(*this)) {}
// Defined here because unique_ptr needs the complete BulletWorld type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get(Runtime& rt) {
    if (auto* w = rt.module<PhysicsWorld>()) return *w;
    return *rt.AddModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld& PhysicsWorld::Current() { return Get(Runtime::Current()); }

void PhysicsWorld::FixedStep(float dt) { impl_->step(dt); }

void PhysicsWorld::OnComponentDestroyed(Component* c) { impl_->forget(c); }

PhysicsWorld::Stats PhysicsWorld::stats() const { return impl_->stats(); }

}  // namespace sp
