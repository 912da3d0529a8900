// The hooks the phone's own layer (a full-screen ad) runs on: Device systems run first in every
// frame, paused or not, with the frame's real time; the input filter takes events before the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/GameObject.h"
#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSink.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

TEST(DevicePhase, RunsFirstAndWhilePausedAndAPauseItAsksForHoldsThatFrame) {
    Journal journal;
    Runtime runtime;
    runtime.scene().CreateGameObject("a").AddComponent<testing::Recorder>(journal, "a");
    int frame = 0;
    runtime.AddSystem(FramePhase::BeforeUpdate, 0, "game", [&] { journal.push_back("game"); });
    runtime.AddSystem(FramePhase::Device, 0, "device", [&] {
        journal.push_back("device " + std::to_string(static_cast<int>(runtime.frameSeconds() * 100)));
        if (++frame == 2) {
            runtime.SetApplicationPaused(true);
        }
    });
    runtime.Frame(0.1);  // Start, FixedUpdate x5, game, Update
    journal.clear();

    runtime.Frame(0.25);  // the device pauses the game before this frame's clock starts
    runtime.Frame(0.5);   // real time runs on, clamped as the clock clamps it
    EXPECT_EQ(journal, (Journal{"device 25", "a:Pause", "device 33"}));
    EXPECT_NEAR(runtime.clock().time(), 0.1, 1e-9);
}

class CountingSink : public PointerSink {
public:
    void PointerDown(const PointerEvent&) override { ++events; }
    void PointerDrag(const PointerEvent&) override { ++events; }
    void PointerUp(const PointerEvent&) override { ++events; }
    int events = 0;
};

TEST(PointerFilter, TakesTheEventsItWantsAtOnceEvenWhilePaused) {
    Runtime runtime;
    InputSystem& input = InputSystem::Install(runtime);
    CountingSink sink;
    input.SetSink(&sink);
    std::vector<Vector2> taken;
    input.SetPointerFilter([&](const RawPointerEvent& event) {
        if (event.position.y >= 100.0f) {
            return false;
        }
        taken.push_back(event.position);
        return true;
    });
    runtime.SetApplicationPaused(true);
    input.Inject({PointerPhase::Down, {10.0f, 50.0f}});
    EXPECT_EQ(taken.size(), 1u) << "inside the Inject call, with no frame run";

    runtime.SetApplicationPaused(false);
    input.Inject({PointerPhase::Up, {10.0f, 50.0f}});
    input.Inject({PointerPhase::Down, {10.0f, 500.0f}});
    input.Inject({PointerPhase::Up, {10.0f, 500.0f}});
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(sink.events, 2);
}

}  // namespace
}  // namespace engine
