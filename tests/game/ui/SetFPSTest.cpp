/*
 * Checks that the frame-rate component acts on its first frame, turning vsync off and requesting
 * its configured rate, and that a rate of zero or below becomes 30. The rate belongs to the
 * runtime and not to the scene, so it is read through the runtime and must survive a scene change.
 */
#include "game/ui/SetFPS.h"

#include <gtest/gtest.h>

#include "engine/FrameRate.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace game {
namespace {

TEST(SetFPSTest, FirstFrameTurnsVsyncOffAndAsksForItsRate) {
    struct Case {
        int customFrames;
        int expectedRate;
    };
    // 45 is the scene's default; 0 (and a negative slip) fall back to 30.
    for (const Case& c : {Case{45, 45}, Case{0, 30}, Case{-5, 30}, Case{120, 120}}) {
        SCOPED_TRACE(c.customFrames);
        engine::Runtime runtime;
        auto& setter = runtime.scene().CreateGameObject("SetFPS").AddComponent<SetFPS>();
        // Set before the first frame, which is when the component reads it.
        setter.CustomFrames = c.customFrames;
        const engine::FrameRate& rate = engine::FrameRate::Of(runtime);
        ASSERT_EQ(rate.vSyncCount(), 1) << "the display's pace until the setter's first frame";
        ASSERT_EQ(rate.targetFrameRate(), engine::FrameRate::kPlatformDefault);

        runtime.advance(runtime.frameTime());
        EXPECT_EQ(rate.vSyncCount(), 0);
        EXPECT_EQ(rate.targetFrameRate(), c.expectedRate);
    }
}

TEST(SetFPSTest, TheRateOutlivesTheSceneThatSetIt) {
    engine::Runtime runtime;
    // The next scene is built empty, so nothing in it can set a rate again.
    runtime.scenes().Register("Next", [](engine::Scene&) {});
    runtime.scene().CreateGameObject("SetFPS").AddComponent<SetFPS>();
    runtime.advance(runtime.frameTime());
    runtime.scenes().LoadScene("Next");
    runtime.advance(runtime.frameTime());
    // 45 is the component's untouched default, applied in the frame before the load.
    EXPECT_EQ(engine::FrameRate::Of(runtime).targetFrameRate(), 45);
}

}  // namespace
}  // namespace game
