#pragma once
// A named object of a scene: a Transform plus any number of components.
// Game objects are owned by the runtime; make them with GameObject::Create or
// Instantiate, end them with Destroy.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SmallList.h"
#include "engine/core/Transform.h"

namespace sp {

class Runtime;
class Scene;
struct Prefab;

class GameObject final : public Object {
public:
    // Creates an active object at the origin in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->callbacks_ = detail::CallbacksOf<T>();
        attach(std::move(c));
        return raw;
    }
    // Lookups by type are cached per object (a dynamic_cast over every component,
    // every frame, was most of a UI frame); the cache is dropped when a component is
    // added or removed. T may be an interface a component implements.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_;
        } else {
            const std::vector<void*>& hits = hitsOf<T>();
            return hits.empty() ? nullptr : static_cast<T*>(hits.front());
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        const std::vector<void*>& hits = hitsOf<T>();
        std::vector<T*> out;
        out.reserve(hits.size());
        for (void* h : hits) out.push_back(static_cast<T*>(h));
        return out;
    }
    // The same as GetComponents, without a heap allocation for up to four matches;
    // a copy, so it stays valid when components come and go while it is walked.
    template <class T>
    SmallList<T*, 4> Components() const {
        SmallList<T*, 4> out;
        for (void* h : hitsOf<T>()) out.push_back(static_cast<T*>(h));
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only, like a player would see them. A name may be a path "a/b".
    static GameObject* Find(std::string_view name);
    // As Find, else the first object of that exact name that is not being destroyed, hidden
    // ones included (dialog panels and rigs that wait inactive until they are shown).
    static GameObject* FindAny(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Component;
    GameObject(Runtime& rt, std::string name);
    void attach(std::unique_ptr<Component> c);
    void componentsChanged() { typeCache_.clear(); }
    template <class T>
    const std::vector<void*>& hitsOf() const {
        const void* key = &detail::TypeKey<T>::id;
        for (const TypeHits& e : typeCache_)
            if (e.key == key) return e.hits;
        std::vector<void*> hits;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) hits.push_back(static_cast<void*>(t));
        typeCache_.push_back({key, std::move(hits)});
        return typeCache_.back().hits;
    }
    struct TypeHits {
        const void* key;
        std::vector<void*> hits;  // each the component as a T*, in component order
    };
    mutable std::vector<TypeHits> typeCache_;

    Runtime* runtime_;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object enters the hierarchy
    bool built_ = false;              // lifecycle started (Awake may have run)
};

// ---- template bodies ----

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
        if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (void* h : hitsOf<T>()) out.push_back(static_cast<T*>(h));
    for (Transform* ch : transform_->children()) {
        auto sub = ch->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace sp
