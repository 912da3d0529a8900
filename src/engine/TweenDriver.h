#pragma once
// The one per-frame tween driver: animates values in scaled game time with the easing curves
// of Ease.h, once per frame after the routines. A tween reads its start value when it starts
// (after its delay), so a delayed move starts from wherever the object is by then.
//
// Transform tweens are tied to the transform's GameObject: they die quietly with it, and
// KillTweensOf(transform) stops them ("stop this car's own running animations"). Value tweens
// are tied to nothing unless SetTarget says so. Loading a scene kills every tween.
//
// Timing: a tween of duration d started at game time t0 shows its start value on the frame it
// starts and its end value (then OnComplete) on the first frame at which t0 + delay + d has
// passed; a frozen clock (paused application, time scale 0) freezes every tween.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/TweenHandle.h"

namespace engine {

class GameClock;
class Tracked;
class Transform;

class TweenDriver {
public:
    explicit TweenDriver(const GameClock& clock) : clock_(clock) {}
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;

    // [Values] from -> to, handed to `setter` every frame.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle Value(const Vector2& from, const Vector2& to, float duration,
                      std::function<void(const Vector2&)> setter);
    TweenHandle Value(const Vector3& from, const Vector3& to, float duration,
                      std::function<void(const Vector3&)> setter);
    // Colours are Vector4s (r, g, b, a): this is also the colour tween.
    TweenHandle Value(const Vector4& from, const Vector4& to, float duration,
                      std::function<void(const Vector4&)> setter);

    // [Transforms] from the current value to `to`.
    TweenHandle Move(Transform& transform, const Vector3& to, float duration);
    TweenHandle MoveLocal(Transform& transform, const Vector3& to, float duration);
    TweenHandle ScaleLocal(Transform& transform, const Vector3& to, float duration);
    // The shortest turn to `to`. A spin of several turns is a Value tween of an angle.
    TweenHandle RotateLocal(Transform& transform, const Quaternion& to, float duration);
    TweenHandle RotateLocal(Transform& transform, const Vector3& eulerDegreesTo, float duration);

    // Calls `callback` once `seconds` of game time have passed (Kill stops it).
    TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    void KillTweensOf(const Tracked& target, bool complete = false);
    void KillTweensOf(const Transform& transform, bool complete = false);
    // Drops every tween without completing it.
    void KillAll();
    int Count() const;
    int CountOf(const Tracked& target) const;

    // [Driven by the runtime] once per frame.
    void Update();
    // Through TweenHandle::Kill.
    void Kill(Tween& tween, bool complete);

private:
    TweenHandle Add(float duration, std::function<void(float)> apply);
    void Finish(Tween& tween);
    void Sweep();

    const GameClock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while tweens run: the list is not compacted
};

}  // namespace engine
