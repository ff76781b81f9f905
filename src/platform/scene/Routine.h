#pragma once

#include <exception>

#include "platform/scene/BoundCall.h"
#include "platform/scene/Coroutine.h"

class Component;

// Book-keeping of one running routine. While the routine waits, its timer entry owns this;
// `handle` is cleared once the coroutine frame has been destroyed.
struct RoutineState {
    coro::coroutine_handle<> handle;
    Component* owner = nullptr;
    double waitSeconds = 0.0;
    bool running = false;
    bool cancelled = false;
};

// A delayed routine: a coroutine of a component that waits with `co_await Wait(seconds)`.
// Nothing runs until the component starts it with StartRoutine.
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game logic throws nothing; an escaping exception is a programming error.
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    coro::coroutine_handle<promise_type> Release() {
        auto handle = handle_;
        handle_ = nullptr;
        return handle;
    }

  private:
    explicit Routine(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}

    coro::coroutine_handle<promise_type> handle_;
};

// `co_await Wait(s)`: resume in the first frame whose game time reaches now + s; Wait(0) resumes
// in the next frame.
struct Wait {
    explicit Wait(double seconds) : seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> handle) const noexcept {
        handle.promise().state->waitSeconds = seconds;
    }
    void await_resume() const noexcept {}

    double seconds;
};
