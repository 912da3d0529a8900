#pragma once
// The state of one running tween, as the TweenDriver keeps it. Game code holds a TweenHandle,
// never a Tween.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // cycles alternate forward and back (a breathing animation)
};

struct Tween {
    std::uint64_t id = 0;
    double createdAt = 0.0;  // game time
    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 1;  // cycles to run; -1 runs until killed
    LoopType loopType = LoopType::Restart;
    // Receives the eased progress; reads its start value on its first call.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    const void* target = nullptr;
    std::weak_ptr<const void> targetAlive;
    bool killed = false;
};

}  // namespace engine
