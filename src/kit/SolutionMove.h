#pragma once
// One move of a level's known solution, as the level tool writes it: which car (its index in the
// level's car array, counted as the level starts, so it does not shift when cars leave) and which
// way it drives along its own axis.

#include <cstdint>

namespace kit {

enum class MoveDirection { Forward, Backward };

struct SolutionMove {
    std::int32_t car = 0;
    MoveDirection direction = MoveDirection::Forward;

    friend bool operator==(const SolutionMove&, const SolutionMove&) = default;
};

}  // namespace kit
