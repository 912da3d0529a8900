// The window loop's pace follows the game's frame-rate setting; slots are checked on given time
// points, never by sleeping.

#include "app/desktop/FramePacer.h"

#include <chrono>

#include <gtest/gtest.h>

#include "engine/FrameRate.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/ui/SetFPS.h"

namespace app {
namespace {

using std::chrono::duration_cast;
using Duration = FramePacer::Clock::duration;

TEST(FramePacerTest, ThePaceIsTheGamesSetting) {
    engine::FrameRate untouched;
    EXPECT_TRUE(FramePacer::WantsVsync(untouched));
    EXPECT_EQ(FramePacer::FramesPerSecond(untouched, false, true), 0) << "the swap waits for the display";
    EXPECT_EQ(FramePacer::FramesPerSecond(untouched, false, false), FramePacer::kDefaultFrameRate);

    // As the game's setter leaves it at its first frame.
    engine::Runtime runtime;
    runtime.scene().CreateGameObject("SetFPS").AddComponent<game::SetFPS>();
    runtime.advance(runtime.frameTime());
    const engine::FrameRate& set = engine::FrameRate::Of(runtime);
    EXPECT_FALSE(FramePacer::WantsVsync(set));
    EXPECT_EQ(FramePacer::FramesPerSecond(set, false, false), 45);
    EXPECT_EQ(FramePacer::FramesPerSecond(set, false, true), 45) << "a driver that kept vsync anyway";
    EXPECT_EQ(FramePacer::FramesPerSecond(set, true, false), FramePacer::kPausedFrameRate);

    engine::FrameRate vsyncAndTarget;
    vsyncAndTarget.SetTargetFrameRate(30);
    EXPECT_EQ(FramePacer::FramesPerSecond(vsyncAndTarget, false, true), 0)
        << "vsync sets the pace over a target";
    EXPECT_EQ(FramePacer::FramesPerSecond(vsyncAndTarget, false, false), 30);
}

TEST(FramePacerTest, SlotsFollowOneAnotherAndALateFrameStartsAfresh) {
    const FramePacer::Clock::time_point start = FramePacer::Clock::now();
    const Duration slot = duration_cast<Duration>(std::chrono::duration<double>(1.0 / 45));
    FramePacer pacer;
    pacer.NextSlotEnd(0, start);  // the count starts now
    EXPECT_EQ(pacer.NextSlotEnd(45, start), start + slot);
    // A quick frame waits for its own slot, counted from the last one's end, not from now.
    EXPECT_EQ(pacer.NextSlotEnd(45, start + slot + slot / 2), start + 2 * slot);
    // A frame that ran long is not followed by a rush of short ones.
    const FramePacer::Clock::time_point late = start + 10 * slot;
    EXPECT_EQ(pacer.NextSlotEnd(45, late), late);
    EXPECT_EQ(pacer.NextSlotEnd(45, late), late + slot);
    EXPECT_EQ(pacer.NextSlotEnd(0, late + slot / 3), late + slot / 3) << "no target: no waiting";
}

}  // namespace
}  // namespace app
