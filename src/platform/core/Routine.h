#pragma once
// Resumable routines: C++20 coroutines owned by a component. A routine runs its first step at once
// and then waits for scaled seconds, real seconds, the next frame or a condition. Every wait lasts at
// least until the next frame. A routine stops with its component's object.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;    // scaled or unscaled time at which the wait ends
    uint64_t frame = 0;  // frame in which the wait began
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    handle_type release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

// Awaitables. They record what the routine waits for; the engine's scheduler resumes it.
double routineScaledNow();
double routineRealNow();
uint64_t routineFrameNow();

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().wait = {WaitKind::NextFrame, 0, routineFrameNow(), {}};
    }
};

struct WaitForSeconds : WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().wait = {WaitKind::ScaledSeconds, routineScaledNow() + seconds, routineFrameNow(), {}};
    }
};

struct WaitForSecondsRealtime : WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::handle_type h) const noexcept {
        h.promise().wait = {WaitKind::RealSeconds, routineRealNow() + seconds, routineFrameNow(), {}};
    }
};

struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::handle_type h) noexcept {
        h.promise().wait = {WaitKind::Until, 0, routineFrameNow(), std::move(condition)};
    }
};

using RoutineId = uint64_t;

}  // namespace eng
