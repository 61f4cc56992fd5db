#pragma once
// Timed sequences as C++20 coroutines.
//
//   Coroutine Intro() {
//       co_await WaitForSeconds{1.0f};       // scaled time
//       co_await WaitForSecondsRealtime{0.5f};
//       co_await NextFrame{};
//       co_await WaitUntil{[&] { return op->isDone(); }};
//       co_await Other();                     // nested sequence, runs at once
//   }
//   StartCoroutine(Intro());
//
// StartCoroutine runs the body at once up to its first wait, then the runtime resumes
// it after Update each frame once its wait is over.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace sp {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
// g++ 12 may copy a temporary of a co_await expression bit for bit and destroy both
// copies. So everything built inside `co_await ...` must be trivially destructible:
// the condition is moved to the heap and handed over by co_await, and a lambda
// written in place may capture only by reference (`[&]`). To await a condition that
// owns something, name the lambda first and pass the name. Always co_await a
// WaitUntil you make.
template <class F>
constexpr bool kSafeInCoAwait = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>;

struct WaitUntil {
    template <class F>
    WaitUntil(F&& f) : condition(new std::function<bool()>(std::forward<F>(f))) {
        static_assert(kSafeInCoAwait<F>, "capture by reference in a WaitUntil lambda, or name the lambda first");
    }
    std::function<bool()>* condition;
};
struct WaitWhile {
    template <class F>
    WaitWhile(F&& f) : condition(new std::function<bool()>(std::forward<F>(f))) {
        static_assert(kSafeInCoAwait<F>, "capture by reference in a WaitWhile lambda, or name the lambda first");
    }
    std::function<bool()>* condition;
};

class Coroutine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Realtime, Frame, Until, While, Child };

    // Awaiter returned by every wait: suspends unless the wait is already over.
    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;  // scaled or real time to resume at
        long frame = 0;    // frame number the wait was made in
        std::function<bool()> cond;
        handle_type child;  // nested sequence being awaited

        Coroutine get_return_object() { return Coroutine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitUntil&& w);
        Suspend await_transform(WaitWhile&& w);
        Suspend await_transform(Coroutine&& c);
    };

    Coroutine() = default;
    explicit Coroutine(handle_type h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    handle_type release() { return std::exchange(h_, {}); }

    // Advances the sequence if its wait is over; returns true when it has finished.
    static bool Step(handle_type h, double scaledTime, double realTime, long frame);
    static void DestroyChain(handle_type h);

private:
    void reset() {
        if (h_) DestroyChain(h_);
        h_ = {};
    }
    handle_type h_;
};

// Identifies a running sequence so it can be stopped; reads as not running once finished.
struct CoroutineState {
    bool running = true;
};
using CoroutineHandle = std::shared_ptr<CoroutineState>;

}  // namespace sp
