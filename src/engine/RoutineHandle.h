#pragma once
// Names one started routine so that it can be stopped. An empty handle (the routine could not
// start) names nothing; stopping it, or a routine that already ended, does nothing.

#include <cstdint>

namespace engine {

struct RoutineHandle {
    std::uint64_t id = 0;

    bool IsEmpty() const { return id == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
