/*
 * Plays a tap's hop as two tween chains side by side, one for position and one for scale. Each
 * goes out in the first half of the hop, and its completion callback starts the way back. Both
 * return to the pose saved at the tap, which is also what a prop disabled in mid-hop is set back
 * to.
 */
#include "kit/EnvironmentProp.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "kit/GameAudioController.h"

namespace kit {

namespace {

// A factor on the rest scale: a prop scaled 2 on each axis peaks at 2.3, 1.7, 2.3.
constexpr engine::Vector3 kSquash{1.15f, 0.85f, 1.15f};

}  // namespace

void EnvironmentProp::Tap() {
    if (hopping_ || !isActiveAndEnabled()) {
        return;
    }
    hopping_ = true;
    // Read anew for each hop, so a prop moved between taps hops at its new place.
    restPosition_ = transform().LocalPosition();
    restScale_ = transform().LocalScale();
    engine::TweenDriver& tweens = runtime().tweens();
    const float half = kHopDuration * 0.5f;
    tweens.MoveLocal(transform(), restPosition_ + engine::Vector3(0.0f, kHopHeight, 0.0f), half)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] {
            runtime()
                .tweens()
                .MoveLocal(transform(), restPosition_, kHopDuration * 0.5f)
                .SetEase(engine::Ease::InQuad)
                .OnComplete([this] { hopping_ = false; });
        });
    tweens.ScaleLocal(transform(), restScale_ * kSquash, half)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] {
            runtime()
                .tweens()
                .ScaleLocal(transform(), restScale_, kHopDuration * 0.5f)
                .SetEase(engine::Ease::OutBack);
        });
    if (auto* audio = GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayBounceSpawn(kTapPitch);
    }
}

void EnvironmentProp::Awake() {
    gameObject().SetLayer(kPropLayer);
}

void EnvironmentProp::OnDisable() {
    // A hop cut short must not leave the prop floating or squashed.
    if (hopping_) {
        // The tweens go first: left running, they would overwrite the pose restored below.
        runtime().tweens().KillTweensOf(transform());
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalScale(restScale_);
        hopping_ = false;
    }
}

}  // namespace kit
