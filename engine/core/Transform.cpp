/*
 * Stores each object's pose relative to its parent and derives world values on demand. Setters,
 * the world-space ones included, write local fields and call markDirty, which flags the whole
 * subtree; the next world getter runs updateWorld, which refreshes the ancestors first and then
 * caches the result. A hierarchy link has two ends, the child's parent_ and the parent's
 * children_, and SetParent changes both together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace sp {

void Transform::markDirty() {
    // Children inherit the change; walk the subtree once.
    dirty_ = true;
    // Counts even when dirty_ was already set, so two moves with no read between them still show
    // as two; returning early for dirty nodes would lose that.
    ++version_;
    for (Transform* c : children_) c->markDirty();
}

void Transform::updateWorld() const {
    // A moved ancestor has already set dirty_ here through markDirty, so no walk upward is needed.
    if (!dirty_) return;
    if (parent_) {
        parent_->updateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // With an unrotated parent at x 10 and scale 2, local x 1 lands at 10 + 2 * 1 = 12.
        worldPosition_ = parent_->world_.MultiplyPoint3x4(localPosition_);
        world_ = parent_->world_ * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        world_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Rotate multiplies into the stored value again and again; normalizing keeps rounding drift
    // from building up.
    localRotation_ = q.normalized();
    markDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    markDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    markDirty();
}

Vector3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}
// Multiplies the scales axis by axis and ignores rotation, so under a turned parent with uneven
// scale the result is only an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}
const Matrix4x4& Transform::localToWorldMatrix() const {
    updateWorld();
    return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    markDirty();
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so local is the parent's inverse * world.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    markDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    markDirty();
}
// Starts from the world axis, not from the present rotation, so any earlier turn about u is
// dropped.
void Transform::SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
void Transform::SetRight(const Vector3& r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

void Transform::Translate(const Vector3& d, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion e = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * e);
    else SetRotation(e * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Both arguments are worked out before the setter runs, so each reads the old pose. An object
    // at x 1 turned 180 degrees about the y axis through the origin ends at x -1.
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Inverse of parent-chain TRS without building a full inverse matrix each call.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    // An axis scaled to 0 has no inverse and yields 0 instead of infinity.
    auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    return Vector3(d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

// ---------------------------------------------------------------- hierarchy

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // An object being taken down goes with its tree; nor does anything join a dying tree.
    if (gameObject()->isTearingDown() || (p && p->gameObject()->isTearingDown())) return;
    // Starts at p itself, so parenting to oneself is refused too; a cycle would leave root() and
    // markDirty() running without end.
    for (Transform* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Must be read before the links change, as these getters go through parent_.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local 3; a parent scale of 0 leaves the
        // value undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
        localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * wr : wr).normalized();
        dirty_ = true;
        localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    }
    markDirty();
    gameObject()->runtime().onParentChanged(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= int(children_.size())) return nullptr;
    return children_[size_t(i)];
}

// Takes the first live child of each name and never backs up: for "a/b" with two children "a",
// only the first is searched for "b". An empty path gives null, and "a/" finds the same child as
// "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == head && !c->gameObject()->isDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& ch = parent_->children_;
    return int(std::find(ch.begin(), ch.end(), this) - ch.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& ch = parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    // Clamped after the removal, when the list is one shorter: with four children, index 10
    // becomes 3, the last place. SetAsLastSibling relies on this.
    i = std::clamp(i, 0, int(ch.size()));
    ch.insert(ch.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop runs over a copy.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

}  // namespace sp
