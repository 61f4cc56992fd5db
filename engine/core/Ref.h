#pragma once
// Safe references to engine objects.
//
// Every Object owns a small control block. A Ref points at the block, never at the
// object, so when the object is destroyed the block is cleared and every Ref to it
// reads as null from then on. Store Refs in fields; pass raw pointers only for the
// duration of a call.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace sp {

class Object;

namespace detail {
struct ControlBlock {
    Object* object = nullptr;  // cleared when the object is destroyed
    uint32_t refs = 1;         // the object itself holds one reference
    void retain() { ++refs; }
    void release() {
        if (--refs == 0) delete this;
    }
};
ControlBlock* controlOf(const Object* o);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : cb_(p ? detail::controlOf(p) : nullptr) {
        if (cb_) cb_->retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref(const Ref& o) : cb_(o.cb_) {
        if (cb_) cb_->retain();
    }
    Ref(Ref&& o) noexcept : cb_(std::exchange(o.cb_, nullptr)) {}
    Ref& operator=(const Ref& o) {
        if (o.cb_) o.cb_->retain();
        if (cb_) cb_->release();
        cb_ = o.cb_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            if (cb_) cb_->release();
            cb_ = std::exchange(o.cb_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* p) { return *this = Ref(p); }
    Ref& operator=(std::nullptr_t) {
        if (cb_) cb_->release();
        cb_ = nullptr;
        return *this;
    }
    ~Ref() {
        if (cb_) cb_->release();
    }

    T* get() const { return cb_ ? static_cast<T*>(cb_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    detail::ControlBlock* cb_ = nullptr;
};

}  // namespace sp
