#pragma once
// Holds the desktop loop to the game's target frame rate: after each frame it sleeps until the
// frame's slot is over. A frame that ran late starts the count afresh instead of rushing the
// next ones to catch up.

#include <chrono>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `framesPerSecond` of 0 or less: no waiting (vsync or nothing holds the loop).
    void Wait(int framesPerSecond);

private:
    Clock::time_point next_ = Clock::now();
};

}  // namespace app
