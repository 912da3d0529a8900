/*
 * Keeps the started routines in a list, steps them and drops the ended ones. Ending has two
 * stages: Kill marks an entry dead and destroys its frame, and Sweep later takes the entry off the
 * list. depth_ counts the steps and destructions under way, and Sweep does nothing while it is
 * above zero, so a routine can stop others without entries being erased under a running loop.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameClock.h"
#include "engine/Log.h"

namespace engine {

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine) {
    if (routine.IsEmpty()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    // The list holds pointers, so this reference survives a reallocation of entries_ when the
    // first step starts further routines.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    // Taken before Sweep, which may free the entry if the routine ended within its first step.
    const RoutineHandle handle{started.id};
    StepEntry(started);
    Sweep();
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (handle.IsEmpty()) {
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->id == handle.id) {
            Kill(*entries_[i]);
            break;
        }
    }
    Sweep();
}

void RoutineRunner::StopAllOf(const void* owner) {
    // Indexed because a destructor run by Kill may start a routine and grow entries_, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == owner) {
            Kill(*entries_[i]);
        }
    }
    Sweep();
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Kill(*entries_[i]);
    }
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handle](const auto& entry) { return entry->id == handle.id && !entry->dead; });
}

int RoutineRunner::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->dead; }));
}

int RoutineRunner::CountOf(const void* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [owner](const auto& entry) {
        return entry->owner == owner && !entry->dead;
    }));
}

void RoutineRunner::StepAll() {
    ++depth_;
    // Routines started during this loop join the end of the list and are skipped: they stepped
    // at their start.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (!entry.dead && entry.lastStepFrame != clock_.frameCount()) {
            StepEntry(entry);
        }
    }
    --depth_;
    Sweep();
}

void RoutineRunner::StepEntry(Entry& entry) {
    ++depth_;
    entry.lastStepFrame = clock_.frameCount();
    entry.executing = true;
    // Stays true when Step throws, so a failed routine is ended like a finished one.
    bool finished = true;
    try {
        finished = entry.routine.Step(clock_);
    } catch (const std::exception& error) {
        Log::Error("Routine", std::string("a routine ended with an error: ") + error.what());
    } catch (...) {
        Log::Error("Routine", "a routine ended with an unknown error");
    }
    entry.executing = false;
    if (finished || entry.dead) {
        Kill(entry);
    }
    --depth_;
}

void RoutineRunner::Kill(Entry& entry) {
    entry.dead = true;
    if (entry.executing || entry.routine.IsEmpty()) {
        return;
    }
    // Destroying the frame runs the routine's destructors, which may stop other routines.
    ++depth_;
    Routine doomed = std::move(entry.routine);
    // Destroys the frame while depth_ is still raised; at the end of the scope it would be too
    // late, and a nested Stop could erase entries in use.
    doomed = Routine();
    --depth_;
}

void RoutineRunner::Sweep() {
    // A Stop made by a routine that StepAll is stepping sees depth_ at 2 and leaves the erasing to
    // StepAll's own Sweep.
    if (depth_ > 0) {
        return;
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->dead; }),
        entries_.end());
}

}  // namespace engine
