/*
 * Forwards a component's calls to its GameObject and to the Runtime reached through it, passing
 * the component along so that timers and sequences are tied to their owner. Apart from transform
 * and SetEnabled, the calls that go through gameObject_ do not test it, so the component must be
 * attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace sp {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
Runtime& Component::runtime() const { return gameObject_->runtime(); }

// The flag changes before the runtime is told, and setting the same value again tells it nothing.
// While unattached, only the flag changes.
void Component::SetEnabled(bool on) {
    if (isTransform() || enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) gameObject_->runtime().onSetEnabled(this, on);
}

bool Component::isActiveAndEnabled() const { return live_; }

const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

// Passes -1 in the place where InvokeRepeating passes its interval.
void Component::Invoke(const std::string& method, float delay, std::function<void()> fn) {
    runtime().AddInvoke(this, method, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> fn) {
    runtime().AddInvoke(this, method, delay, rate, std::move(fn));
}
void Component::CancelInvoke() { runtime().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { runtime().CancelInvokes(this, &method); }
bool Component::IsInvoking() const { return runtime().IsInvoking(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return runtime().IsInvoking(this, &method); }

CoroutineHandle Component::StartCoroutine(Coroutine co) { return runtime().StartCoroutine(this, std::move(co)); }
void Component::StopCoroutine(const CoroutineHandle& h) { runtime().StopCoroutine(h); }
void Component::StopAllCoroutines() { runtime().StopCoroutines(this); }

}  // namespace sp
