#pragma once
// Steps every started routine once per frame, after Update. Each routine belongs to an owner
// (the component that started it); the owner's teardown stops them all. Stopping destroys the
// routine's frame at once, running its locals' destructors, unless the routine is executing
// right now (it stopped itself, or its owner was deactivated from inside it): then the frame
// goes as soon as that step returns.
//
// A routine never takes two steps in one frame: one started during a frame takes its first step
// at the start call and its next on the following frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {

class GameClock;

class RoutineRunner {
public:
    explicit RoutineRunner(const GameClock& clock) : clock_(clock) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes the first step now. Returns an empty handle for an empty routine; a handle that is
    // no longer running if the routine finished within its first step.
    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const void* owner);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    int Count() const;
    int CountOf(const void* owner) const;

    // One step of every routine that has not stepped yet this frame.
    void StepAll();

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Routine routine;
        std::int64_t lastStepFrame = -1;
        bool dead = false;
        bool executing = false;
    };

    void StepEntry(Entry& entry);
    void Kill(Entry& entry);
    void Sweep();

    const GameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while a step or a frame's destruction is under way: entries stay put
};

}  // namespace engine
