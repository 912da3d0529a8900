#pragma once
// Between the level database's records and the solver's board: a level as a board, a stored
// solution move as a solver move and back, and a tutorial's swipe as the move it makes.

#include "kit/Level.h"
#include "kit/TutorialInfo.h"
#include "solver/Board.h"
#include "solver/Move.h"

#include <optional>

namespace kit {

// The level's cars in its own order, its obstacles in theirs.
solver::Board BoardOf(const Level& level);

solver::Move MoveOf(const SolutionMove& move);
SolutionMove SolutionMoveOf(const solver::Move& move);

// The move a swipe makes on car `step.carId`: up the screen drives toward grid row 0, right toward
// +x. Nothing when the car is not on the board or the swipe runs across the car's axis (the game
// would then move the car by a sign too small to see).
std::optional<solver::Move> MoveOfSwipe(const solver::Board& board, const TutorialInfo::TutorialStep& step);

// The swipe that makes `move`.
SwipeDirection SwipeOf(const solver::Board& board, const solver::Move& move);

}  // namespace kit
