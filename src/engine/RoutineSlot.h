#pragma once
// Holds at most one routine, for work that a newer start supersedes (a level clock, a fade, a
// bounce-out that the next placement takes over): putting a routine in the slot ends the one it
// held, and so do Stop and dropping the slot. The ended routine never takes another step.
//
//     blend_.Start(*this, Blend(from, to));        // a blend still running ends here
//     co_await hide_.Hold(ShrinkAway(pieces));     // as a child; hide_.Stop() ends it from outside
//
// Start runs the routine on a component, as Component::StartRoutine does (its first step now;
// it also ends with the component's object). Hold hands the routine back, held, for the caller to
// start or to co_await; a held routine that Stop ends just stops (its awaiting parent goes on).

#include <memory>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/Tracked.h"

namespace engine {

class Component;

class RoutineSlot {
public:
    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;
    ~RoutineSlot() { Stop(); }

    void Start(Component& owner, Routine routine);
    [[nodiscard]] Routine Hold(Routine routine);
    void Stop();

    // The routine put in last has neither finished nor been ended.
    bool IsRunning() const { return held_ != nullptr && *held_; }

private:
    // Shared with the held routine, which clears it when its frame goes however it ends; the
    // slot drops it to end the routine.
    std::shared_ptr<bool> held_;
    Ref<Component> owner_;
    RoutineHandle handle_;
};

}  // namespace engine
