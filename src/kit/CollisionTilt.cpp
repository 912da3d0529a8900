/*
 * Plays the stages as a chain in which each tween's completion starts the next, with angle_
 * carrying the tilt across. tilting_ stays set until the chain has ended or Stop is called, and
 * Play ignores new hits until then.
 */
#include "kit/CollisionTilt.h"

#include "engine/Tracked.h"
#include "engine/TweenDriver.h"

namespace kit {

namespace {

// Settling back upright after a list whose last stage leaves the piece leaning.
constexpr float kReturnDuration = 0.1f;

}  // namespace

void CollisionTilt::Play(engine::TweenDriver& tweens, const std::vector<CollisionData>& stages,
                         const engine::Tracked& owner) {
    if (tilting_ || stages.empty()) {
        return;
    }
    tweens_ = &tweens;
    owner_ = &owner;
    // Copied, because later stages are read from completion callbacks, after Play has returned.
    stages_ = stages;
    tilting_ = true;
    PlayStage(0);
}

void CollisionTilt::Stop() {
    tween_.Kill();
    tilting_ = false;
    angle_ = 0.0f;
}

void CollisionTilt::PlayStage(std::size_t stage) {
    const bool settling = stage >= stages_.size();
    // Offsets 10 and -5 leave the piece at -5, so one more tween takes it to 0; offsets 10 and 0
    // end upright and need none.
    if (settling && angle_ == 0.0f) {
        tilting_ = false;
        return;
    }
    const float to = settling ? 0.0f : stages_[stage].offset;
    const float duration = settling ? kReturnDuration : stages_[stage].duration;
    tween_ = tweens_->Value(angle_, to, duration, [this](float angle) { angle_ = angle; });
    tween_.SetEase(settling ? engine::Ease::Linear : stages_[stage].easeFunction)
        .SetTarget(*owner_)
        .OnComplete([this, stage, settling] {
            if (settling) {
                tilting_ = false;
            } else {
                PlayStage(stage + 1);
            }
        });
}

}  // namespace kit
