#pragma once
// What OnCollisionEnter / Stay / Exit receive: the other side of one collider pair and
// its contacts, seen from the receiving object.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace sp {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    std::vector<ContactPoint> contacts;  // empty on exit
    // Velocity of the other body minus that of the receiver, taken before the step that
    // produced the contact, so an impact reports the speed it hit with.
    Vector3 relativeVelocity;
    Vector3 impulse;           // total impulse on the receiver this step (N s)
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's rigid body, or null when static
    // The other body's object when it has a rigid body, else the other collider's object.
    Ref<GameObject> gameObject;

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(size_t(i)); }
    Transform* transform() const;
};

}  // namespace sp
