#pragma once
// The headless host of a game session: it owns the clock, the random source, the routine and
// tween drivers, the scenes and the plugged-in subsystems, and runs frames. The desktop program
// calls Frame with measured time; tests call advance(seconds), which steps frames of a fixed
// frame time (1/60 s unless set) on a virtual clock, and StepUntil.
//
//     engine::Runtime runtime;
//     runtime.scenes().Register("Game", BuildGame);
//     runtime.scenes().LoadScene("Game");
//     runtime.advance(2.0);
//
// Subsystems join without editing the loop: `AddSystem(FramePhase::FixedStep, 0, "physics",
// [&] { world.Step(); })` (see FramePhase.h for the order of a frame), and make themselves
// reachable with `services().Add(...)`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FramePhase.h"
#include "engine/GameClock.h"
#include "engine/Random.h"
#include "engine/RoutineRunner.h"
#include "engine/SceneManager.h"
#include "engine/ServiceRegistry.h"
#include "engine/TweenDriver.h"

namespace engine {

class Runtime {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    RoutineRunner& routines() { return routines_; }
    TweenDriver& tweens() { return tweens_; }
    ServiceRegistry& services() { return services_; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene() const { return scenes_.ActiveScene(); }

    using SystemId = std::uint64_t;
    SystemId AddSystem(FramePhase phase, int order, std::string name, std::function<void()> run);
    void RemoveSystem(SystemId id);

    // Runs one frame of `seconds` real time (clamped to the clock's maximum frame time).
    void Frame(double seconds);
    // Steps frames of frameTime() until `seconds` have passed (the last frame may be shorter).
    void advance(double seconds);
    // Steps frames until `predicate` holds (checked before each frame); false if it still does
    // not after `maxFrames` frames.
    bool StepUntil(int maxFrames, const std::function<bool()>& predicate);
    double frameTime() const { return frameTime_; }
    void SetFrameTime(double seconds) { frameTime_ = seconds > 0.0 ? seconds : kDefaultFrameTime; }
    bool inFrame() const { return inFrame_; }
    // The real time of the frame being run (clamped as the clock clamps it), paused or not: what
    // the device systems count, since game time stands still in the background.
    double frameSeconds() const { return frameSeconds_; }

    // The application went to the background (true) or came back (false): every component hears
    // OnApplicationPause, and game time stands still until it comes back.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return clock_.applicationPaused(); }

private:
    struct System {
        SystemId id;
        FramePhase phase;
        int order;
        std::string name;
        std::function<void()> run;
        bool removed = false;
    };

    void RunSystems(FramePhase phase);

    // Declaration order is destruction order reversed: the scene goes first, while the
    // services, drivers and clock its components may touch in OnDestroy still exist.
    GameClock clock_;
    Random random_;
    RoutineRunner routines_;
    TweenDriver tweens_;
    ServiceRegistry services_;
    std::vector<std::shared_ptr<System>> systems_;
    SystemId nextSystemId_ = 1;
    double frameTime_ = kDefaultFrameTime;
    double frameSeconds_ = 0.0;
    bool inFrame_ = false;
    SceneManager scenes_;
};

}  // namespace engine
