#pragma once
// Timed routines as C++20 coroutines. A member function returning Routine is
// started with Component::StartRoutine and resumed by the world once a frame
// (frame phase "routines") when its wait is over:
//
//   engine::Routine Seat::Eat(float t) {
//       co_await engine::WaitForSeconds{t};
//       Done();
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/BlockPool.h"

namespace engine {

using RoutineId = std::uint64_t;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Signal };

// Completed by whoever owns it (a tween, say); routines awaiting it resume at
// the next routine phase after completion.
class Completion {
  public:
    Completion() : state_(std::allocate_shared<bool>(block_pool::Allocator<bool>{}, false)) {}
    void Complete() { *state_ = true; }
    bool done() const { return *state_; }
    const std::shared_ptr<bool>& state() const { return state_; }

  private:
    std::shared_ptr<bool> state_;
};

class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;           // game or real seconds
        std::int64_t setFrame = 0;  // frame in which the wait began
        std::function<bool()> condition;
        std::shared_ptr<bool> signal;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Routines start and end all through play: their frames are reused.
        static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept {
            block_pool::Free(p, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

namespace detail {
// Records the wait on the promise; the world decides when to resume.
void BeginWait(Routine::promise_type& p, WaitKind kind);
double NowGame();
double NowReal();
}  // namespace detail

// Resume at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game time have passed (stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::GameSeconds);
        h.promise().until = detail::NowGame() + seconds;
    }
    void await_resume() const noexcept {}
};

// Resume once this many unscaled seconds have passed.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::RealSeconds);
        h.promise().until = detail::NowReal() + seconds;
    }
    void await_resume() const noexcept {}
};

// Awaitables that hold non-trivial members have a constructor on purpose: the
// compiler we build with destroys aggregate temporaries of a co_await twice.

// Resume at the first routine phase in which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::Until);
        h.promise().condition = condition;
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::While);
        h.promise().condition = condition;
    }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, before deferred destroys.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resume after the completion is signalled.
struct WaitFor {
    explicit WaitFor(Completion c) : completion(std::move(c)) {}
    Completion completion;
    bool await_ready() const noexcept { return completion.done(); }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::Signal);
        h.promise().signal = completion.state();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
