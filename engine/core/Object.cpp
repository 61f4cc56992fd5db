/*
 * Gives each object a rising id and a control block that outlives it while Refs remain.
 */
#include "engine/core/Object.h"

namespace sp {

namespace {
int g_nextId = 1;
}

namespace detail {
ControlBlock* controlOf(const Object* o) { return o->cb_; }
}  // namespace detail

Object::Object() : cb_(new detail::ControlBlock), id_(g_nextId++) { cb_->object = this; }

Object::~Object() {
    cb_->object = nullptr;
    cb_->release();
}

}  // namespace sp
