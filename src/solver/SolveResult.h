#pragma once
// What a search of a board found.

#include "solver/Move.h"

#include <cstdint>
#include <string>
#include <vector>

namespace solver {

enum class SolveStatus {
    Solved,        // `moves` is a solution with the fewest moves
    Unsolvable,    // every reachable state was searched: no sequence of moves clears the lot
    GaveUp,        // the state budget ran out first
    InvalidBoard,  // the board itself breaks the rules (see `error`)
};

struct SolveLimits {
    int64_t maxStates = 4'000'000;  // distinct states kept before giving up
};

struct SolveResult {
    SolveStatus status = SolveStatus::GaveUp;
    std::vector<Move> moves;
    int64_t statesExplored = 0;  // distinct states the search stored
    std::string error;

    bool Solved() const { return status == SolveStatus::Solved; }
    int OptimalMoves() const { return static_cast<int>(moves.size()); }
};

const char* ToString(SolveStatus status);

}  // namespace solver
