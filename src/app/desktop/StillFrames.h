#pragma once
// Whether the window needs to draw a frame, and whether the game has gone still.
//
// A frame is drawn when its picture differs from the one on the screen (render/PictureSignature)
// or when an event arrived (a window event may have uncovered or resized the window; input is
// drawn at once). The game is still once nothing was drawn and no event came for
// kSettleSeconds: the loop then drops to kStillFrameRate and waits for events in between, so a
// level whose pieces have settled costs next to nothing, while game time goes on at the low rate
// (a level's clock keeps counting, a timer's animation starts within one slow frame, and the
// first changed picture brings the full rate back).

#include <cstdint>
#include <optional>

namespace app {

class StillFrames {
public:
    // Short enough to save a core soon after the last move; long enough that an animation with a
    // pause in it (a car that stops before it turns) is not slowed.
    static constexpr double kSettleSeconds = 0.5;
    static constexpr int kStillFrameRate = 10;

    // After a frame's update, at `now` seconds: whether to draw it. `eventsArrived` counts the
    // SDL events handed to the game before it.
    bool ShouldDraw(std::uint64_t picture, bool eventsArrived, double now);
    // Whether the last frame found the game still (see above).
    bool Still() const { return still_; }

private:
    std::optional<std::uint64_t> shown_;
    double lastChange_ = 0.0;
    bool still_ = false;
};

}  // namespace app
