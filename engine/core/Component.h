#pragma once
// A behaviour attached to a GameObject. Override the callbacks you need; the runtime
// calls them in the frame order written in docs/ARCHITECTURE.md.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace sp {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Runtime;

namespace detail {

// One address per type, for the per-object lookup cache (no RTTI name compares).
template <class T>
struct TypeKey {
    static constexpr char id = 0;
};

// The frame callbacks a component class overrides; the runtime keeps one list per
// callback so a frame never calls an empty Update of thousands of props.
enum : unsigned char { kCbFixedUpdate = 1, kCbUpdate = 2, kCbLateUpdate = 4, kCbGUI = 8, kCbAll = 15 };

}  // namespace detail

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Runtime& runtime() const;

    // `enabled` of a behaviour; a disabled component gets no Update and no OnGUI.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Delayed calls, by name so that a group can be cancelled. They run on scaled time
    // after Update, and are dropped when the component is destroyed.
    void Invoke(const std::string& method, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> fn);
    template <class C>
    void Invoke(const std::string& method, float delay, void (C::*fn)()) {
        C* self = static_cast<C*>(this);
        Invoke(method, delay, [self, fn] { (self->*fn)(); });
    }
    template <class C>
    void InvokeRepeating(const std::string& method, float delay, float rate, void (C::*fn)()) {
        C* self = static_cast<C*>(this);
        InvokeRepeating(method, delay, rate, [self, fn] { (self->*fn)(); });
    }
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Timed sequences. They stop when the component is destroyed or its object deactivated.
    CoroutineHandle StartCoroutine(Coroutine co);
    void StopCoroutine(const CoroutineHandle& h);
    void StopAllCoroutines();

    // --- callbacks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

    // Engine components (Transform) cannot be disabled or removed on their own.
    virtual bool isTransform() const { return false; }
    // Engine components driven by their module (colliders, bodies, joints) skip the
    // per-frame dispatch; they still get Awake, OnEnable/OnDisable, Start and OnDestroy.
    virtual bool wantsFrameCallbacks() const { return true; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;                         // OnEnable delivered and OnDisable not yet
    unsigned char callbacks_ = detail::kCbAll;  // which frame lists it joins (set by AddComponent)
    int slots_[4] = {-1, -1, -1, -1};           // its place in each of the runtime's frame lists
    bool pendingStart_ = false;
};

namespace detail {

template <class T>
constexpr unsigned char CallbacksOf() {
    using Plain = void (Component::*)();
    unsigned char m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= kCbFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= kCbLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), Plain>) m |= kCbGUI;
    return m;
}

}  // namespace detail

}  // namespace sp
