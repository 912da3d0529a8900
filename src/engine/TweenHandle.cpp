/*
 * Gives callers access to a tween through a weak pointer, with each call first asking Live whether
 * it still runs. Setters write straight into the shared Tween, so a change shows from the next
 * Update that reaches it.
 */
#include "engine/TweenHandle.h"

#include "engine/Tracked.h"
#include "engine/TweenDriver.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Live(); tween != nullptr) {
        tween->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Live(); tween != nullptr) {
        tween->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Live(); tween != nullptr) {
        // Any negative count becomes -1 and 0 becomes 1, since Update would finish a tween of 0
        // loops at once.
        tween->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        tween->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Live(); tween != nullptr) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Tracked& target) {
    if (Tween* tween = Live(); tween != nullptr) {
        // The address identifies the target for KillTweensOf, while the token tells whether it
        // still exists; the address alone could be reused by a later object.
        tween->target = &target;
        tween->targetAlive = target.AliveToken();
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Tween* tween = Live(); tween != nullptr) {
        driver_->Kill(*tween, complete);
    }
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

// The lock is released on return, so use the result at once and do not keep it.
Tween* TweenHandle::Live() const {
    std::shared_ptr<Tween> tween = tween_.lock();
    // The driver keeps its tweens alive; a locked pointer that is not killed is still running.
    return tween != nullptr && !tween->killed ? tween.get() : nullptr;
}

}  // namespace engine
