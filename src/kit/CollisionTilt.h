#pragma once
// The tilt a car or an obstacle plays when it is hit: the stages of the collision settings one
// after another, each a tween of the tilt angle to the stage's offset (degrees) over its
// duration along its curve, then back to upright. The owner reads Angle() when it poses its
// body; the tweens are tied to the owner, so they die with it.

#include <vector>

#include "engine/TweenHandle.h"
#include "kit/CollisionData.h"

namespace engine {
class Tracked;
class TweenDriver;
}  // namespace engine

namespace kit {

class CollisionTilt {
public:
    // Ignored while a tilt is playing. An empty stage list plays nothing.
    void Play(engine::TweenDriver& tweens, const std::vector<CollisionData>& stages,
              const engine::Tracked& owner);
    // Stops at once, upright.
    void Stop();

    bool IsTilting() const { return tilting_; }
    float Angle() const { return angle_; }

private:
    void PlayStage(std::size_t stage);

    engine::TweenDriver* tweens_ = nullptr;
    const engine::Tracked* owner_ = nullptr;
    std::vector<CollisionData> stages_;
    engine::TweenHandle tween_;
    float angle_ = 0.0f;
    bool tilting_ = false;
};

}  // namespace kit
