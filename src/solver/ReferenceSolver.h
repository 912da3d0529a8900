#pragma once
// The plain breadth-first search of the move rule, kept as the yardstick for the optimal solver:
// every state is a whole Board, every move is ApplyMove, nothing is pruned. Slow by design; tests
// and the benchmark compare the fast solver against it.

#include "solver/Board.h"
#include "solver/SolveResult.h"

namespace solver {

SolveResult SolveBreadthFirst(const Board& board, const SolveLimits& limits = {});

}  // namespace solver
