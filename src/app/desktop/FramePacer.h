#pragma once
// Holds the desktop loop to the pace the game asks for (engine::FrameRate): after each frame it
// sleeps until the frame's slot is over. A frame that ran late starts the count afresh instead
// of rushing the next ones to catch up.

#include <chrono>

namespace engine {
class FrameRate;
}

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Without a target rate the display's refresh holds the loop when vsync is on, or this rate.
    static constexpr int kDefaultFrameRate = 60;
    // In the background nothing moves; a few frames a second keep the window painted without
    // spinning a core (a minimised window's swap may not wait for vsync).
    static constexpr int kPausedFrameRate = 10;

    // Whether the window should wait for the display's refresh: as the game's setting says.
    static bool WantsVsync(const engine::FrameRate& rate);
    // Frames a second to hold the loop to, 0 for no waiting: none while the game keeps vsync and
    // the window has it (the swap waits), otherwise the game's target rate, or kDefaultFrameRate
    // when it sets none.
    static int FramesPerSecond(const engine::FrameRate& rate, bool paused, bool vsyncOn);

    // Sleeps until the end of this frame's slot at `framesPerSecond` (0 or less: no waiting).
    void Wait(int framesPerSecond);
    // The end of the slot that began at the last one's end, `now` for no waiting or a frame
    // that ran past it; Wait sleeps until it.
    Clock::time_point NextSlotEnd(int framesPerSecond, Clock::time_point now);

private:
    Clock::time_point next_ = Clock::now();
};

}  // namespace app
