#pragma once
// Base of components that exist once per scene. Instance() returns the registered one,
// else the first found in the loaded scenes (logging when there are several), else a
// new one on a fresh object. Derived classes that override Awake or OnDestroy call the
// base versions.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace sp {

// The parts that do not depend on the component type.
class SceneSingletonBase : public Component {
public:
    // Readable class name without namespace, for log lines and created objects.
    static std::string TypeName(const std::type_info& t);
    static void LogMoreThanOne(const std::type_info& t);
};

template <class T>
class SceneSingleton : public SceneSingletonBase {
public:
    static T* Instance() {
        if (T* t = instance_.get(); t && !t->isDestroying()) return t;
        instance_ = nullptr;
        Runtime* rt = Runtime::CurrentOrNull();
        if (!rt) return nullptr;
        std::vector<T*> found;
        for (T* c : rt->FindObjectsOfType<T>())
            if (!c->isDestroying()) found.push_back(c);
        if (!found.empty()) {
            if (found.size() > 1) LogMoreThanOne(typeid(T));
            instance_ = found.front();
            return found.front();
        }
        // None in the scene: make one so callers always get an instance.
        GameObject* go = GameObject::Create(TypeName(typeid(T)));
        T* made = go->AddComponent<T>();
        if (!instance_) instance_ = made;
        return instance_.get();
    }
    // The registered instance, without searching or creating.
    static T* RegisteredInstance() { return instance_.get(); }

    void Awake() override { Instance(); }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    inline static Ref<T> instance_;
};

}  // namespace sp
