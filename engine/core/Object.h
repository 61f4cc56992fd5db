#pragma once
// Base of everything the runtime owns: game objects and their components.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace sp {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return id_; }
    // True once Destroy was called; the object still works until the end of the frame.
    bool isDestroying() const { return destroying_; }
    // True while the runtime is taking it down (its OnDisable/OnDestroy are running): it can
    // no longer be destroyed again, re-enabled, reactivated or moved to another parent.
    bool isTearingDown() const { return tearingDown_; }

private:
    friend detail::ControlBlock* detail::controlOf(const Object*);
    friend class Runtime;
    // Handles read null from here on (just before the runtime frees the object).
    void detachHandles() { cb_->object = nullptr; }
    detail::ControlBlock* cb_;
    int id_;
    bool destroying_ = false;
    bool tearingDown_ = false;
};

}  // namespace sp
