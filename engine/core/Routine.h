#pragma once

// Timed routines: C++20 coroutines stepped once per frame by the engine.
//
//   engine::Routine Blink(float period) {
//       for (;;) { Toggle(); co_await engine::Wait(period); }
//   }
//   StartRoutine(Blink(0.5f));
//
// Steps at set times from one start wait for the clock's instants rather than adding waits up:
//   const engine::Ticks start = engine::Time::ScaledTicks();
//   co_await engine::WaitUntilTime{start + engine::ToTicks(0.25f)};
//
// Write routines as member functions taking parameters by value: a routine must not keep
// references to its caller's locals.

#include "engine/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Waits a routine can await.
struct Wait {
    float seconds;  // scaled time: frozen while the time scale is 0
};
struct WaitUnscaled {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;  // checked every frame from the next one
};
// The scaled clock reaching an instant (Time::ScaledTicks() plus a wait): steps timed from one
// start land on the frames that start says, with no tolerance and no drift.
struct WaitUntilTime {
    Ticks scaled;
};

enum class WaitKind { None, Scaled, Unscaled, NextFrame, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    Ticks until = 0;
    std::int64_t frame = 0;
    bool beganAtEndOfFrame = false;
    std::function<bool()> predicate;
};

class Routine;

namespace detail {

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

WaitState MakeWait(WaitKind kind, float seconds = 0);

struct RoutinePromise {
    WaitState wait;
    std::coroutine_handle<> continuation;
    RoutineCoro child;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineCoro self) noexcept {
            if (auto next = self.promise().continuation) return next;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(Wait w) {
        return Suspend(MakeWait(WaitKind::Scaled, w.seconds));
    }
    std::suspend_always await_transform(WaitUnscaled w) {
        return Suspend(MakeWait(WaitKind::Unscaled, w.seconds));
    }
    std::suspend_always await_transform(NextFrame) {
        return Suspend(MakeWait(WaitKind::NextFrame));
    }
    std::suspend_always await_transform(EndOfFrame) {
        return Suspend(MakeWait(WaitKind::EndOfFrame));
    }
    std::suspend_always await_transform(WaitUntilTime w) {
        WaitState state = MakeWait(WaitKind::Scaled);
        state.until = w.scaled;
        return Suspend(std::move(state));
    }
    std::suspend_always await_transform(WaitUntil w) {
        WaitState state = MakeWait(WaitKind::Until);
        state.predicate = std::move(w.predicate);
        return Suspend(std::move(state));
    }
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine awaited);

private:
    std::suspend_always Suspend(WaitState state) {
        wait = std::move(state);
        return {};
    }
};

}  // namespace detail

// A running or finished routine. Owns its coroutine frame.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoro coro) : coro_(coro) {}
    Routine(Routine&& other) noexcept : coro_(std::exchange(other.coro_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            coro_ = std::exchange(other.coro_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !coro_ || coro_.done(); }
    detail::RoutineCoro Coroutine() const { return coro_; }

private:
    void Reset() {
        if (coro_) coro_.destroy();
        coro_ = {};
    }
    detail::RoutineCoro coro_;
};

namespace detail {

inline Routine RoutinePromise::get_return_object() {
    return Routine(RoutineCoro::from_promise(*this));
}

// Awaiting a routine runs it at once; the caller goes on when it has finished.
struct RoutinePromise::ChildAwaiter {
    Routine child;
    RoutineCoro parent;

    bool await_ready() const noexcept { return child.Done(); }
    std::coroutine_handle<> await_suspend(RoutineCoro waiting) noexcept {
        parent = waiting;
        child.Coroutine().promise().continuation = waiting;
        waiting.promise().child = child.Coroutine();
        waiting.promise().wait = WaitState{};
        waiting.promise().wait.kind = WaitKind::Child;
        return child.Coroutine();
    }
    void await_resume() {
        if (parent) parent.promise().child = {};
        if (child.Coroutine() && child.Coroutine().promise().error)
            std::rethrow_exception(child.Coroutine().promise().error);
    }
};

inline RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine awaited) {
    return ChildAwaiter{std::move(awaited), {}};
}

}  // namespace detail

// Identifies a started routine, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
