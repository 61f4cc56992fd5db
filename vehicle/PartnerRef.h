#pragma once
// A safe reference to a scene partner known only by the interface it offers (the mission
// flow, the pause dialog, the control layer...). Those components live in the game folders
// above the car, so the car talks to them through small interfaces (IMissionFlow ...) and
// finds them on their scene objects. The handle reads null once the component is gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sp {

template <class I>
class PartnerRef {
public:
    PartnerRef() = default;
    // Takes `c` when it offers I; anything else leaves the reference empty.
    explicit PartnerRef(Component* c) { *this = c; }
    PartnerRef& operator=(Component* c) {
        iface_ = c ? dynamic_cast<I*>(c) : nullptr;
        owner_ = iface_ ? c : nullptr;
        return *this;
    }
    PartnerRef& operator=(std::nullptr_t) {
        owner_ = nullptr;
        iface_ = nullptr;
        return *this;
    }

    // The first component of `go` that offers I.
    static PartnerRef On(const GameObject* go) {
        PartnerRef r;
        if (!go) return r;
        for (auto& c : go->components())
            if (dynamic_cast<I*>(c.get())) {
                r = c.get();
                break;
            }
        return r;
    }

    I* get() const { return owner_ ? iface_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Component* component() const { return owner_.get(); }

private:
    Ref<Component> owner_;
    I* iface_ = nullptr;
};

}  // namespace sp
