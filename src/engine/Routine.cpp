/*
 * Drives coroutines by polling: each Step asks the promise whether its current wait is over and
 * resumes the body only then. The await_transform overloads here record a deadline or frame
 * number, which WaitIsOver later compares with the clock given to Step. A child is stepped from
 * inside its parent's check, so stepping the outermost routine advances the whole chain.
 */
#include "engine/Routine.h"

#include "engine/GameClock.h"

namespace engine {

namespace {

Routine Await(WaitSeconds wait) {
    co_await wait;
}

}  // namespace

CancelIf::CancelIf(WaitSeconds wait, std::function<bool()> cancel)
    : CancelIf(Await(wait), std::move(cancel)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::Step(const GameClock& clock) {
    if (IsDone()) {
        return true;
    }
    promise_type& promise = handle_.promise();
    promise.clock = &clock;
    if (!promise.WaitIsOver(clock)) {
        return false;
    }
    // Cleared before resuming because the body records its next wait during resume(); clearing
    // afterwards would erase that wait.
    promise.wait = promise_type::Wait::Nothing;
    promise.child = nullptr;
    promise.cancel = nullptr;
    handle_.resume();
    if (!handle_.done()) {
        return false;
    }
    if (promise.error) {
        // The exception is taken out of the promise, so it is thrown once; a later Step finds the
        // routine done and returns true.
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    return true;
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(WaitSeconds seconds) {
    wait = Wait::Seconds;
    deadline = clock->time() + seconds.seconds;
    frame = clock->frameCount();
    return SuspendAwaiter{false};
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = clock->frameCount();
    return SuspendAwaiter{false};
}

bool Routine::promise_type::WaitIsOver(const GameClock& now) {
    switch (wait) {
        case Wait::Nothing:
            return true;
        case Wait::Seconds:
            return now.frameCount() > frame && now.time() + GameClock::kTimeTolerance >= deadline;
        case Wait::Frame:
            return now.frameCount() > frame;
        case Wait::Poll:
            return poll(pollTarget);
        case Wait::Child:
            if (cancel != nullptr && (*cancel)()) {
                *child = Routine();
                cancelled = true;
                return true;
            }
            try {
                return child->Step(now);
            } catch (...) {
                // Stored, not thrown, because it must surface inside the parent's body: returning
                // true resumes the parent, and its co_await rethrows it there.
                childError = std::current_exception();
                return true;
            }
    }
    return true;
}

}  // namespace engine
