#pragma once
// Base of components that exist once per process and survive scene loads: a second
// one (for example from the next scene's copy of the object) removes its own object.
// Derived classes that override Awake or OnDestroy call the base versions.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace sp {

template <class T>
class PersistentSingleton : public Component {
public:
    // The registered instance, or null.
    static T* Instance() {
        T* t = instance_.get();
        return t && !t->isDestroying() ? t : nullptr;
    }

    void Awake() override {
        if (Instance() && Instance() != static_cast<T*>(this)) {
            Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
    }
    // True when this component is the one kept (false on a duplicate being removed).
    bool isRegisteredInstance() const { return instance_.get() == static_cast<const T*>(this); }

private:
    inline static Ref<T> instance_;
};

}  // namespace sp
