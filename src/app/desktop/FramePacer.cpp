#include "app/desktop/FramePacer.h"

#include <thread>

namespace app {

void FramePacer::Wait(int framesPerSecond) {
    const Clock::time_point now = Clock::now();
    if (framesPerSecond <= 0) {
        next_ = now;
        return;
    }
    const auto slot =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    next_ += slot;
    if (next_ < now) {
        next_ = now;
        return;
    }
    std::this_thread::sleep_until(next_);
}

}  // namespace app
