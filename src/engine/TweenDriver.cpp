/*
 * Works out the progress of each running tween from the clock on every Update, rather than adding
 * up frame times, and hands the eased value to the tween's apply function. The public starters all
 * end in Add, which lists the tween and returns a handle for setting ease, delay, loops and target
 * before an Update reaches it. A tween ends when its killed flag is set, and Sweep erases it
 * later, once depth_ is back to 0. That lets callbacks start and kill tweens in the middle of a
 * pass.
 */
#include "engine/TweenDriver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/GuardedCall.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

namespace {

template <class T>
std::function<void(float)> Lerp(const T& from, const T& to, std::function<void(const T&)> setter) {
    // The end values are captured by copy, so the references given to Value need not outlive the
    // call.
    return [from, to, setter = std::move(setter)](float eased) { setter(glm::mix(from, to, eased)); };
}

// A tween of a transform property that reads its start value on its first frame.
template <class T, class Get, class Set>
std::function<void(float)> FromCurrent(Transform& transform, const T& to, Get get, Set set) {
    // The transform is held by reference, so this must not run once the transform is gone. The
    // callers tie the tween to its GameObject with SetTarget, and Update and Finish check that
    // target before calling apply.
    return [&transform, to, get, set, from = T{}, begun = false](float eased) mutable {
        if (!begun) {
            from = get(transform);
            begun = true;
        }
        set(transform, glm::mix(from, to, eased));
    };
}

// The eased progress at the end of the last cycle: a yoyo with an even number of cycles
// ends where it began.
float EndProgress(const Tween& tween) {
    // Two yoyo cycles end at progress 0, three at 1. An endless yoyo (loops -1) has no last cycle;
    // killed with complete, it ends at 1.
    const bool backwards = tween.loopType == LoopType::Yoyo && tween.loops > 0 && tween.loops % 2 == 0;
    return Evaluate(tween.ease, backwards ? 0.0f : 1.0f);
}

template <class Call>
void Guarded(const char* what, Call&& call) {
    GuardedCall(
        "Tween", [what] { return what; }, std::forward<Call>(call));
}

}  // namespace

TweenHandle TweenDriver::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(duration, Lerp<float>(from, to, std::move(setter)));
}

TweenHandle TweenDriver::Value(const Vector2& from, const Vector2& to, float duration,
                               std::function<void(const Vector2&)> setter) {
    return Add(duration, Lerp<Vector2>(from, to, std::move(setter)));
}

TweenHandle TweenDriver::Value(const Vector3& from, const Vector3& to, float duration,
                               std::function<void(const Vector3&)> setter) {
    return Add(duration, Lerp<Vector3>(from, to, std::move(setter)));
}

TweenHandle TweenDriver::Value(const Vector4& from, const Vector4& to, float duration,
                               std::function<void(const Vector4&)> setter) {
    return Add(duration, Lerp<Vector4>(from, to, std::move(setter)));
}

TweenHandle TweenDriver::Move(Transform& transform, const Vector3& to, float duration) {
    return Add(duration, FromCurrent(
                             transform, to, [](const Transform& t) { return t.Position(); },
                             [](Transform& t, const Vector3& v) { t.SetPosition(v); }))
        .SetTarget(transform.gameObject());
}

TweenHandle TweenDriver::MoveLocal(Transform& transform, const Vector3& to, float duration) {
    return Add(duration, FromCurrent(
                             transform, to, [](const Transform& t) { return t.LocalPosition(); },
                             [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }))
        .SetTarget(transform.gameObject());
}

TweenHandle TweenDriver::ScaleLocal(Transform& transform, const Vector3& to, float duration) {
    return Add(duration, FromCurrent(
                             transform, to, [](const Transform& t) { return t.LocalScale(); },
                             [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }))
        .SetTarget(transform.gameObject());
}

TweenHandle TweenDriver::RotateLocal(Transform& transform, const Quaternion& to, float duration) {
    // Does not use FromCurrent, because glm::mix on quaternions can go the long way round, while
    // glm::slerp picks the shorter arc.
    auto apply = [&transform, to, from = Quaternion{}, begun = false](float eased) mutable {
        if (!begun) {
            from = transform.LocalRotation();
            begun = true;
        }
        transform.SetLocalRotation(glm::slerp(from, to, eased));
    };
    return Add(duration, std::move(apply)).SetTarget(transform.gameObject());
}

TweenHandle TweenDriver::RotateLocal(Transform& transform, const Vector3& eulerDegreesTo, float duration) {
    return RotateLocal(transform, EulerToQuaternion(eulerDegreesTo), duration);
}

TweenHandle TweenDriver::DelayedCall(float seconds, std::function<void()> callback) {
    // The wait is the tween's duration, and there is no apply function, which Update and Finish
    // both test for. Even with 0 seconds the callback waits for an Update.
    return Add(seconds, nullptr).OnComplete(std::move(callback));
}

void TweenDriver::KillTweensOf(const Tracked& target, bool complete) {
    // Raising depth_ stops the Sweep inside Kill from shifting the list under this loop. The size
    // is read again on every step, so tweens that a completion callback starts on the same target
    // are reached and killed too.
    ++depth_;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = *tweens_[i];
        if (!tween.killed && tween.target == &target) {
            Kill(tween, complete);
        }
    }
    --depth_;
    Sweep();
}

void TweenDriver::KillTweensOf(const Transform& transform, bool complete) {
    KillTweensOf(transform.gameObject(), complete);
}

void TweenDriver::KillAll() {
    // Only sets flags and runs no callback, so the list cannot change under the iterators. When
    // called from a tween's callback, the erasing waits for the running pass to end.
    for (const auto& tween : tweens_) {
        tween->killed = true;
    }
    Sweep();
}

int TweenDriver::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->killed; }));
}

int TweenDriver::CountOf(const Tracked& target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&target](const auto& tween) {
        return !tween->killed && tween->target == &target;
    }));
}

void TweenDriver::Update() {
    // Read once, so every tween in this pass is measured against the same time.
    const double now = clock_.time();
    ++depth_;
    // Tweens started by a callback join the end of the list and show their start value now.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = *tweens_[i];  // stays put: nothing is erased while depth_ > 0
        if (tween.killed) {
            continue;
        }
        if (tween.target != nullptr && tween.targetAlive.expired()) {
            tween.killed = true;  // its object is gone: no value, no callback
            continue;
        }
        const double elapsed = now - tween.createdAt - tween.delay;
        // Still in its delay: created at 10 with a delay of 0.5, a tween has elapsed -0.3 at time
        // 10.2. The tolerance lets a frame that falls short by a rounding error count as on time.
        if (elapsed + GameClock::kTimeTolerance < 0.0) {
            continue;
        }
        const double duration = tween.duration;
        // Three cycles of 2 seconds finish at 6. A duration of 0 finishes on the first pass after
        // the delay, unless the tween is endless.
        if (tween.loops >= 0 && elapsed + GameClock::kTimeTolerance >= duration * tween.loops) {
            Finish(tween);
            continue;
        }
        if (tween.apply) {
            // The tolerance above can let a slightly negative elapsed through; its floor would be
            // -1 and the tween would flash its end value, so it is raised to 0. An endless tween
            // of duration 0 also gets here and stays at progress 0.
            const double progress = duration > 0.0 ? std::max(elapsed, 0.0) / duration : 0.0;
            const double cycle = std::floor(progress);
            double local = progress - cycle;
            // With duration 2 and elapsed 3.5, progress is 1.75: cycle 1, local 0.75, which a yoyo
            // mirrors to 0.25. Easing comes after the mirroring, so the way back retraces the same
            // curve.
            if (tween.loopType == LoopType::Yoyo && static_cast<std::int64_t>(cycle) % 2 == 1) {
                local = 1.0 - local;
            }
            const float eased = Evaluate(tween.ease, static_cast<float>(local));
            Guarded("a tween", [&tween, eased] { tween.apply(eased); });
        }
    }
    --depth_;
    Sweep();
}

void TweenDriver::Kill(Tween& tween, bool complete) {
    if (tween.killed) {
        return;
    }
    // The list holds the owning pointer to the tween. Keeping depth_ above 0 stops a nested kill
    // in a callback from erasing the tween while Finish still uses it.
    ++depth_;
    if (complete) {
        Finish(tween);
    } else {
        tween.killed = true;
    }
    --depth_;
    Sweep();
}

TweenHandle TweenDriver::Add(float duration, std::function<void(float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->id = nextId_++;
    tween->createdAt = clock_.time();
    // A negative or NaN duration fails the comparison and becomes 0.
    tween->duration = duration > 0.0f ? duration : 0.0f;
    tween->apply = std::move(apply);
    tweens_.push_back(tween);
    return TweenHandle(*this, tween);
}

void TweenDriver::Finish(Tween& tween) {
    // Killed first, so that a completion callback that kills tweens of the target does not
    // come back here.
    tween.killed = true;
    // Checked here as well as in Update, because Kill can come here between frames, after the
    // target has gone.
    if (tween.target != nullptr && tween.targetAlive.expired()) {
        return;
    }
    if (tween.apply) {
        const float end = EndProgress(tween);
        Guarded("a tween", [&tween, end] { tween.apply(end); });
    }
    if (tween.onComplete) {
        // Moved out: the callback may start tweens, which can move the list.
        std::function<void()> callback = std::move(tween.onComplete);
        Guarded("OnComplete", callback);
    }
}

void TweenDriver::Sweep() {
    // The outermost caller brings depth_ back to 0 and then sweeps, which clears whatever the
    // nested calls marked.
    if (depth_ > 0) {
        return;
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->killed; }),
        tweens_.end());
}

}  // namespace engine
