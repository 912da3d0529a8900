#pragma once
// The largest numbers the level, tutorial and driving assets may hold. Each has room above the
// shipped data (15 x 15 lots, 56 cars, 72 moves, 345 seconds, a top speed of 18); past them an
// asset is a mistake or an attack, and a number the game relies on (a lot of INT_MAX columns, a
// car that never stops) would freeze or overflow it instead of failing to load with a clear
// message. docs/levels.md lists them.

#include <cstdint>

#include "solver/Board.h"

namespace kit::bounds {

inline constexpr std::int32_t kMaxGridSide = solver::kMaxBoardSide;
inline constexpr std::int32_t kMaxLevels = 100'000;
inline constexpr std::int32_t kMaxModels = 100;
inline constexpr std::int32_t kMaxMoveLimit = 999;
inline constexpr std::int32_t kMaxTimeLimitSeconds = 3600;
inline constexpr std::int32_t kMaxSolutionMoves = 10'000;
inline constexpr std::int32_t kMaxTutorialSteps = 100;

// Driving, in cells per second (and per second squared) and seconds.
inline constexpr float kMaxSpeed = 100.0f;
inline constexpr float kMaxAcceleration = 1000.0f;
inline constexpr std::int32_t kMaxCollisionStages = 16;
inline constexpr float kMaxStageSeconds = 5.0f;
inline constexpr float kMaxTiltDegrees = 90.0f;

}  // namespace kit::bounds
