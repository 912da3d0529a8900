/*
 * Compares each frame's picture with the last one drawn and times how long nothing has changed.
 */
#include "app/desktop/StillFrames.h"

namespace app {

bool StillFrames::ShouldDraw(std::uint64_t picture, bool eventsArrived, double now) {
    const bool draw = eventsArrived || shown_ != picture;
    if (draw) {
        shown_ = picture;
        lastChange_ = now;
    }
    still_ = now - lastChange_ >= kSettleSeconds;
    return draw;
}

}  // namespace app
