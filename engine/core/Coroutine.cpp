/*
 * Runs timed sequences by polling. Each co_await goes through an await_transform that writes the
 * kind of wait and its deadline or condition into the promise; Step later tests that record and
 * resumes the body once it is met. A nested sequence hangs off its parent's promise as child,
 * forming a chain that Step follows inwards and DestroyChain frees.
 */
#include "engine/core/Coroutine.h"

#include <cstdio>
#include <exception>

#include "engine/core/Runtime.h"

namespace sp {

namespace {
Runtime& rt() { return Runtime::Current(); }
}  // namespace

void Coroutine::promise_type::unhandled_exception() {
    std::fprintf(stderr, "fatal: exception escaped a timed sequence\n");
    std::terminate();
}

// The deadline is absolute: 1.5 seconds awaited at time 5 ends at 6.5.
Coroutine::Suspend Coroutine::promise_type::await_transform(WaitForSeconds w) {
    kind = WaitKind::Scaled;
    until = rt().time().time + w.seconds;
    return {};
}
Coroutine::Suspend Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    kind = WaitKind::Realtime;
    until = rt().time().realtimeSinceStartup + w.seconds;
    return {};
}
Coroutine::Suspend Coroutine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    frame = rt().time().frameCount;
    return {};
}
// Takes over the condition and frees its heap holder, so a wait object can be awaited only once.
Coroutine::Suspend Coroutine::promise_type::await_transform(WaitUntil&& w) {
    kind = WaitKind::Until;
    cond = std::move(*w.condition);
    delete w.condition;
    w.condition = nullptr;
    return {};
}
Coroutine::Suspend Coroutine::promise_type::await_transform(WaitWhile&& w) {
    kind = WaitKind::While;
    cond = std::move(*w.condition);
    delete w.condition;
    w.condition = nullptr;
    return {};
}
Coroutine::Suspend Coroutine::promise_type::await_transform(Coroutine&& c) {
    kind = WaitKind::Child;
    child = c.release();
    // A nested sequence starts at once, like the outer one did.
    if (child) child.resume();
    // A child that never had to wait is freed here, and the parent carries on without suspending.
    if (!child || child.done()) {
        if (child) child.destroy();
        child = {};
        kind = WaitKind::None;
        return Suspend{true};
    }
    return {};
}

void Coroutine::DestroyChain(handle_type h) {
    while (h) {
        // Read before destroy, since the promise lives in the frame being freed.
        handle_type next = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = next;
    }
}

bool Coroutine::Step(handle_type h, double scaledTime, double realTime, long frame) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    bool ready = false;
    switch (p.kind) {
        case WaitKind::None: ready = true; break;
        case WaitKind::Scaled: ready = scaledTime >= p.until; break;
        case WaitKind::Realtime: ready = realTime >= p.until; break;
        case WaitKind::Frame: ready = frame > p.frame; break;
        case WaitKind::Until: ready = !p.cond || p.cond(); break;
        case WaitKind::While: ready = !p.cond || !p.cond(); break;
        case WaitKind::Child:
            // When the child finishes in this call, the parent resumes in the same call, without
            // losing a frame.
            if (p.child && !p.child.done() && !Step(p.child, scaledTime, realTime, frame)) return false;
            if (p.child) {
                p.child.destroy();
                p.child = {};
            }
            ready = true;
            break;
    }
    if (!ready) return false;
    // Cleared before resume, because the body records its next wait in these same fields while it
    // runs.
    p.kind = WaitKind::None;
    p.cond = nullptr;
    h.resume();
    return h.done();
}

}  // namespace sp
