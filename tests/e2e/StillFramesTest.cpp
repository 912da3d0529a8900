// What counts as the game moving for the window loop: a changed picture or an event. Checked on
// given times, never by sleeping.

#include "app/desktop/StillFrames.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(StillFramesTest, OnlyAChangedPictureOrAnEventIsDrawn) {
    StillFrames frames;
    EXPECT_TRUE(frames.ShouldDraw(1, false, 0.0)) << "the first picture";
    EXPECT_FALSE(frames.ShouldDraw(1, false, kFrame)) << "the same picture again";
    EXPECT_TRUE(frames.ShouldDraw(2, false, 2 * kFrame)) << "something moved";
    EXPECT_TRUE(frames.ShouldDraw(2, true, 3 * kFrame)) << "an event (the window may have been uncovered)";
    EXPECT_TRUE(frames.ShouldDraw(1, false, 4 * kFrame)) << "back to an earlier picture is a change too";
}

TEST(StillFramesTest, TheGameIsStillOnceNothingChangedForTheSettlingTime) {
    StillFrames frames;
    frames.ShouldDraw(7, false, 0.0);
    double now = 0.0;
    while (now + kFrame < StillFrames::kSettleSeconds) {
        now += kFrame;
        frames.ShouldDraw(7, false, now);
        ASSERT_FALSE(frames.Still()) << "an animation may only have paused, at " << now << " s";
    }
    frames.ShouldDraw(7, false, StillFrames::kSettleSeconds);
    EXPECT_TRUE(frames.Still());
    frames.ShouldDraw(7, false, 30.0);
    EXPECT_TRUE(frames.Still()) << "and stays so while nothing happens";

    // A timer's animation or a press wakes the full rate at once.
    for (const bool event : {false, true}) {
        StillFrames woken;
        woken.ShouldDraw(7, false, 0.0);
        woken.ShouldDraw(7, false, 10.0);
        ASSERT_TRUE(woken.Still());
        woken.ShouldDraw(event ? 7 : 8, event, 10.1);
        EXPECT_FALSE(woken.Still()) << (event ? "an event" : "a new picture");
    }
}

}  // namespace
}  // namespace app
