#pragma once
// A resumable routine: a C++20 coroutine that returns `Routine` and waits with `co_await`.
//
//     Routine Blink(GameObject& lamp) {
//         for (;;) {
//             lamp.SetActive(!lamp.activeSelf());
//             co_await WaitSeconds(0.5);
//         }
//     }
//     StartRoutine(Blink(lamp));   // from a component
//
// A routine has exactly one resumer: the RoutineRunner that steps it once per frame (or the
// routine that awaits it). Nothing else may resume it; that is why only the awaitables below can
// be awaited, and why a Routine moves but never copies.
//
// What a routine can await:
//   WaitSeconds(s)   resumes on the first frame at which s seconds of scaled game time have
//                    passed; always at least the next frame, even for s <= 0.
//   NextFrame()      resumes on the next frame.
//   WaitUntil(pred)  checks pred at once, then once per frame; resumes when it returns true.
//   a Routine        runs it as a child right away; the parent resumes in the same step as
//                    the child ends. An exception escaping the child is rethrown in the parent.
//   CancelIf(r, pred)
//                    runs routine (or wait) r as a child, asking pred first at once and then
//                    before each of the child's steps; once pred answers true the child is ended
//                    (its frame destroyed, no further step) and the co_await yields false. It
//                    yields true when the child ran to its end:
//                        if (!co_await CancelIf(WaitSeconds(1.0), [&] { return stopped; })) {
//                            co_return;  // stopped from outside during the second
//                        }
//   any object with `bool Ready()`
//                    polled once per frame (the first time at once); resumes when it returns
//                    true. If the object also has `Result()`, co_await yields its value. This
//                    is how a request or other outside operation becomes awaitable: the
//                    operation owns its state, the routine only polls. The object must outlive
//                    the wait (a temporary in the co_await expression does).
//
// Capturing lambdas make poor routines: the lambda object usually dies before the routine
// does. Write member functions or free functions that take what they need by reference.

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class GameClock;

struct WaitSeconds {
    explicit WaitSeconds(double waitSeconds) : seconds(waitSeconds) {}
    double seconds;
};

struct NextFrame {};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    bool Ready() const { return predicate(); }
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsEmpty() const { return !handle_; }
    // Finished (an empty routine counts as finished).
    bool IsDone() const { return !handle_ || handle_.done(); }

    // Resumes the routine if what it waits for is ready; returns true once it has finished.
    // Only its one resumer calls this. An exception that ended the routine is rethrown here.
    bool Step(const GameClock& clock);

private:
    Handle handle_;
};

class CancelIf {
public:
    CancelIf(Routine routine, std::function<bool()> cancel)
        : routine_(std::move(routine)), cancel_(std::move(cancel)) {}
    CancelIf(WaitSeconds wait, std::function<bool()> cancel);

private:
    friend struct Routine::promise_type;
    Routine routine_;
    std::function<bool()> cancel_;
};

struct Routine::promise_type {
    enum class Wait { Nothing, Seconds, Frame, Poll, Child };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // [Awaitables]
    struct SuspendAwaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    SuspendAwaiter await_transform(WaitSeconds wait);
    SuspendAwaiter await_transform(NextFrame);

    struct ChildAwaiter {
        promise_type& parent;
        Routine& child;
        bool await_ready() {
            if (child.Step(*parent.clock)) {
                return true;
            }
            parent.wait = Wait::Child;
            parent.child = &child;
            return false;
        }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            if (parent.childError) {
                std::rethrow_exception(std::exchange(parent.childError, nullptr));
            }
        }
    };
    ChildAwaiter await_transform(Routine& routine) { return ChildAwaiter{*this, routine}; }
    ChildAwaiter await_transform(Routine&& routine) { return ChildAwaiter{*this, routine}; }

    struct CancelAwaiter {
        promise_type& parent;
        CancelIf& wrapped;
        bool await_ready() {
            parent.cancelled = false;
            if (wrapped.cancel_()) {
                wrapped.routine_ = Routine();
                parent.cancelled = true;
                return true;
            }
            if (wrapped.routine_.Step(*parent.clock)) {
                return true;
            }
            parent.wait = Wait::Child;
            parent.child = &wrapped.routine_;
            parent.cancel = &wrapped.cancel_;
            return false;
        }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        // True when the child ran to its end, false when the predicate ended it.
        bool await_resume() const {
            if (parent.childError) {
                std::rethrow_exception(std::exchange(parent.childError, nullptr));
            }
            return !std::exchange(parent.cancelled, false);
        }
    };
    CancelAwaiter await_transform(CancelIf& wrapped) { return CancelAwaiter{*this, wrapped}; }
    CancelAwaiter await_transform(CancelIf&& wrapped) { return CancelAwaiter{*this, wrapped}; }

    template <class A>
    struct PollAwaiter {
        promise_type& parent;
        A& operation;
        bool await_ready() {
            if (static_cast<bool>(operation.Ready())) {
                return true;
            }
            parent.wait = Wait::Poll;
            parent.pollTarget = &operation;
            parent.poll = [](void* target) { return static_cast<bool>(static_cast<A*>(target)->Ready()); };
            return false;
        }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        decltype(auto) await_resume() {
            if constexpr (requires(A & a) { a.Result(); }) {
                return operation.Result();
            }
        }
    };
    template <class A>
    requires requires(std::remove_reference_t<A>& a) { static_cast<bool>(a.Ready()); }
    PollAwaiter<std::remove_reference_t<A>> await_transform(A&& operation) {
        return PollAwaiter<std::remove_reference_t<A>>{*this, operation};
    }

    // Whether the current wait is over (stepping a child routine counts as checking it).
    bool WaitIsOver(const GameClock& now);

    const GameClock* clock = nullptr;  // the clock of the step in progress
    Wait wait = Wait::Nothing;
    double deadline = 0.0;
    std::int64_t frame = 0;
    bool (*poll)(void*) = nullptr;
    void* pollTarget = nullptr;
    Routine* child = nullptr;                       // lives in this coroutine's frame while awaited
    const std::function<bool()>* cancel = nullptr;  // the child's CancelIf predicate, if any
    bool cancelled = false;                         // the predicate ended the child
    std::exception_ptr error;                       // escaped this routine's body
    std::exception_ptr childError;                  // escaped the awaited child; rethrown at the co_await
};

}  // namespace engine
