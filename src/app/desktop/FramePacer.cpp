/*
 * Turns the game's frame-rate setting into a rate, and that rate into slot ends to sleep until.
 * next_ carries the last slot's end between calls, so Wait and direct callers of NextSlotEnd share
 * one count.
 */
#include "app/desktop/FramePacer.h"

#include <thread>

#include "engine/FrameRate.h"

namespace app {

bool FramePacer::WantsVsync(const engine::FrameRate& rate) {
    return rate.vSyncCount() > 0;
}

int FramePacer::FramesPerSecond(const engine::FrameRate& rate, bool paused, bool vsyncOn) {
    if (paused) {
        return kPausedFrameRate;
    }
    // As on a phone, a game that keeps vsync lets the display set the pace over its target.
    if (WantsVsync(rate) && vsyncOn) {
        return 0;
    }
    return rate.targetFrameRate() > 0 ? rate.targetFrameRate() : kDefaultFrameRate;
}

void FramePacer::Wait(int framesPerSecond) {
    const Clock::time_point now = Clock::now();
    const Clock::time_point end = NextSlotEnd(framesPerSecond, now);
    if (end > now) {
        std::this_thread::sleep_until(end);
    }
}

FramePacer::Clock::time_point FramePacer::NextSlotEnd(int framesPerSecond, Clock::time_point now) {
    if (framesPerSecond <= 0) {
        next_ = now;
        return next_;
    }
    // Added to the previous end, not to now, so small oversleeps do not accumulate: at 60 each
    // slot is about 16.7 ms.
    next_ +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    if (next_ < now) {
        next_ = now;
    }
    return next_;
}

}  // namespace app
