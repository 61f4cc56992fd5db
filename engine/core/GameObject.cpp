/*
 * Passes creation, activation and component attachment on to the runtime, which decides when
 * callbacks run. The tag searches and the fallback of FindAny walk the runtime's object list
 * themselves, skipping null slots and objects being destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace sp {

GameObject::GameObject(Runtime& rt, std::string n) : runtime_(&rt) { name = std::move(n); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    runtime_->onSetActive(this, on);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Dropped before the runtime hears of the component, because that call may run Awake, and a
    // lookup made there has to find the new component.
    componentsChanged();
    runtime_->onComponentAdded(this, raw);
}

GameObject* GameObject::Find(std::string_view name) { return Runtime::Current().FindObject(name); }

GameObject* GameObject::FindAny(std::string_view name) {
    // The active match wins, so a hidden object of the same name is returned just when no active
    // one exists.
    if (GameObject* go = Find(name)) return go;
    for (GameObject* go : Runtime::Current().objects())
        if (go && !go->isDestroying() && go->name == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : Runtime::Current().objects())
        if (go && !go->isDestroying() && go->activeInHierarchy() && go->tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Runtime::Current().objects())
        if (go && !go->isDestroying() && go->activeInHierarchy() && go->tag == tag) out.push_back(go);
    return out;
}

}  // namespace sp
