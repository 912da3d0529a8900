#pragma once
// The one game clock. The runtime samples it once per frame; every component, routine and tween
// of that frame reads the same values. Game time is scaled by `timeScale` and stands still while
// the application is in the background. Times are doubles so hours of play do not lose the
// precision that frame-exact waits need.

#include <cstdint>

namespace engine {

class GameClock {
public:
    static constexpr double kFixedDeltaTime = 0.02;  // the 50 Hz physics step
    // A frame longer than this (a hitch, a debugger stop) counts as this long, so the game does
    // not jump ahead or run dozens of physics steps at once.
    static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;
    // How close to a deadline counts as reaching it. Frame times are sums of fractions like
    // 1/60 that binary cannot hold exactly, and game code states durations as floats (0.1f is
    // 0.1000000015): without this slack a wait of exactly n frames would take n + 1. Ten
    // microseconds is far below any frame and far above the rounding of any real duration.
    static constexpr double kTimeTolerance = 1e-5;

    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Scaled; inside a fixed step it is the fixed step, as FixedUpdate code expects.
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedDeltaTime() const { return kFixedDeltaTime; }
    double fixedTime() const { return fixedTime_; }
    double timeScale() const { return timeScale_; }
    // Frames run so far; the first frame is frame 1 (0 before any frame ran).
    std::int64_t frameCount() const { return frameCount_; }
    bool applicationPaused() const { return paused_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Negative scales are treated as 0 (a frozen game).
    void SetTimeScale(double scale) { timeScale_ = scale > 0.0 ? scale : 0.0; }
    void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }
    double maximumDeltaTime() const { return maximumDeltaTime_; }

    // Runtime-only: starts a frame of `seconds` of real time. Returns false (and changes nothing)
    // while the application is paused.
    bool BeginFrame(double seconds);
    // Runtime-only: advances the fixed clock by one step if game time has reached it.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }
    void SetApplicationPaused(bool paused) { paused_ = paused; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double fixedTime_ = 0.0;
    double timeScale_ = 1.0;
    double maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    std::int64_t frameCount_ = 0;
    bool paused_ = false;
    bool inFixedStep_ = false;
};

}  // namespace engine
