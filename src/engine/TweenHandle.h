#pragma once
// Refers to one tween started by the TweenDriver, to tune it right after starting it and to
// stop it later. Setters return the handle so they chain:
//
//     tweens.MoveLocal(car, target, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] { Park(); });
//
// A handle outliving its tween (finished, killed, target destroyed) is harmless: every call
// then does nothing. Tune a tween before it starts; a delay set later than that has no effect.

#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Tween.h"

namespace engine {

class TweenDriver;
class Tracked;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenDriver& driver, std::weak_ptr<Tween> tween)
        : driver_(&driver), tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `loops` cycles (-1: until killed).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Ties the tween to an object: it dies quietly (no OnComplete) when the object is destroyed,
    // and TweenDriver::KillTweensOf(object) stops it.
    TweenHandle& SetTarget(const Tracked& target);

    // Stops the tween. With `complete`, it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    Tween* Live() const;

    TweenDriver* driver_ = nullptr;
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
