/*
 * Keeps position, rotation and scale relative to the parent and offers them in world space through
 * getters that fill a mutable cache when it is stale. A const read may therefore write, both here
 * and in the ancestors. Changes go through the setters, which mark the subtree stale and raise
 * version(). The hierarchy is a two-way link of raw pointers: one parent_ and an ordered children_
 * list.
 */
#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// World values are cached and recomputed lazily when an ancestor moves.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

// Self takes a move or turn along the object's own axes, World along the scene's.
enum class Space { World, Self };

class Transform final : public Component {
public:
    bool isTransform() const override { return true; }

    // --- local values ---
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // --- world values ---
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(const Vector3& u);
    void SetRight(const Vector3& r);

    // The reference is to the cache, which a later read may refresh; copy the matrix to keep an
    // old pose.
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    void Translate(const Vector3& d, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // With worldPositionStays the local values are recomputed to hold the object in place; without
    // it they are kept, and the object takes its place relative to the new parent. A cycle or an
    // object being torn down makes the call return with nothing changed.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const;
    // This is the live list, which SetParent and SetSiblingIndex alter, so copy it before
    // reparenting inside a loop.
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or by a path "a/b/c" of names below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    // True for the transform itself as well, and false for null.
    bool IsChildOf(const Transform* p) const;

    // Bumped on every change of this transform or an ancestor, so that systems such
    // as physics can see that an object was moved directly.
    uint32_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Runtime;
    void markDirty();
    void updateWorld() const;

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    // In sibling order; the parent_ of each entry points back here.
    std::vector<Transform*> children_;
    // Compare it for equality only, since an unsigned count wraps round to 0.
    uint32_t version_ = 1;

    // Starts true because the cached fields below mean nothing until updateWorld has run.
    mutable bool dirty_ = true;
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
};

}  // namespace sp
