#include "engine/Runtime.h"

#include <algorithm>

#include "engine/GuardedCall.h"
#include "engine/Log.h"

namespace engine {

Runtime::Runtime() : routines_(clock_), tweens_(clock_), scenes_(*this) {}

Runtime::~Runtime() {
    // Components' OnDestroy may still call into the services: tear the scene down first.
    scenes_.Shutdown();
}

Runtime::SystemId Runtime::AddSystem(FramePhase phase, int order, std::string name,
                                     std::function<void()> run) {
    const SystemId id = nextSystemId_++;
    auto system = std::make_shared<System>(System{id, phase, order, std::move(name), std::move(run)});
    // Stable: after every system of a lower or equal order in the same phase.
    auto at = std::find_if(systems_.begin(), systems_.end(), [&system](const auto& other) {
        return other->phase == system->phase && other->order > system->order;
    });
    systems_.insert(at, std::move(system));
    return id;
}

void Runtime::RemoveSystem(SystemId id) {
    for (const auto& system : systems_) {
        if (system->id == id) {
            system->removed = true;
        }
    }
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [](const auto& system) { return system->removed; }),
        systems_.end());
}

void Runtime::Frame(double seconds) {
    if (inFrame_) {
        Log::Error("Runtime", "Frame called from inside a frame; ignored");
        return;
    }
    frameSeconds_ = std::clamp(seconds, 0.0, clock_.maximumDeltaTime());
    // A device system may pause or resume the application: the clock hears it before it starts.
    // What its callbacks ask of the scene (a load, a destroy) waits for a frame's end, as it
    // would from any other code of a frame; while paused, until the game comes back.
    inFrame_ = true;
    RunSystems(FramePhase::Device);
    inFrame_ = false;
    if (!clock_.BeginFrame(seconds)) {
        RunSystems(FramePhase::Render);
        return;
    }
    inFrame_ = true;
    scene().RunPendingStarts();
    while (clock_.BeginFixedStep()) {
        scene().FixedUpdate();
        RunSystems(FramePhase::FixedStep);
        clock_.EndFixedStep();
    }
    RunSystems(FramePhase::BeforeUpdate);
    scene().RunPendingStarts();
    scene().Update();
    routines_.StepAll();
    tweens_.Update();
    RunSystems(FramePhase::AfterUpdate);
    scene().ProcessDestroyed();
    inFrame_ = false;
    scenes_.ProcessPendingLoad();
    RunSystems(FramePhase::Render);
}

void Runtime::advance(double seconds) {
    double remaining = seconds;
    while (remaining > GameClock::kTimeTolerance) {
        const double step = std::min(frameTime_, remaining);
        Frame(step);
        remaining -= step;
    }
}

bool Runtime::StepUntil(int maxFrames, const std::function<bool()>& predicate) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (predicate()) {
            return true;
        }
        Frame(frameTime_);
    }
    return predicate();
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused == clock_.applicationPaused()) {
        return;
    }
    // Going away, components hear it while time still runs; coming back, once time runs again.
    if (paused) {
        scene().SendApplicationPause(true);
        clock_.SetApplicationPaused(true);
    } else {
        clock_.SetApplicationPaused(false);
        scene().SendApplicationPause(false);
    }
}

void Runtime::RunSystems(FramePhase phase) {
    // A copy: a system may add or remove systems. Those added now run from the next phase on.
    const std::vector<std::shared_ptr<System>> systems = systems_;
    for (const auto& system : systems) {
        if (system->phase != phase || system->removed) {
            continue;
        }
        GuardedCall(
            "Runtime", [&] { return "system " + system->name; }, [&] { system->run(); });
    }
}

}  // namespace engine
