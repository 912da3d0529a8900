/*
 * Advances frame time, then fixed time in steps that catch up with it.
 */
#include "engine/GameClock.h"

#include <algorithm>

namespace engine {

bool GameClock::BeginFrame(double seconds) {
    if (paused_) {
        return false;
    }
    const double real = std::clamp(seconds, 0.0, maximumDeltaTime_);
    unscaledDeltaTime_ = real;
    deltaTime_ = real * timeScale_;
    unscaledTime_ += real;
    time_ += deltaTime_;
    ++frameCount_;
    return true;
}

bool GameClock::BeginFixedStep() {
    // From zero, a 0.05 s frame allows two steps; the remaining 0.01 s carries over.
    if (fixedTime_ + kFixedDeltaTime > time_ + kTimeTolerance) {
        return false;
    }
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
