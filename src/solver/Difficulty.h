#pragma once
// How hard a board is for a player, beyond its optimal move count.
//
// Each board gets a handful of measures, taken along one optimal solution and along the board
// played in exit waves (solver/WavePlay.h), and one score that weighs the stops, the waves and the
// forced order of exits, never the size of the lot (docs/levels-difficulty.md says what each
// measure means to a player and why the weights are what they are).

#include "solver/Board.h"
#include "solver/SolveResult.h"

#include <cstdint>
#include <vector>

namespace solver {

struct DifficultyLimits {
    int64_t maxGraphStates = 50'000;  // the reachable state graph is counted up to this size
    int64_t maxSolveStates = 20'000;  // budget per solve of a position off the solution
};

struct Difficulty {
    int cars = 0;
    int obstacles = 0;
    int optimalMoves = 0;
    int stopMoves = 0;             // optimal moves that leave a car on the lot (optimal − cars)
    int exitWaves = 0;             // rounds of "every car that can leave, leaves", stops between them
    int wavesBeforeStop = 0;       // the waves before the lot first needs a stop
    int forcedOrder = 0;           // the longest chain of cars each held until the one before it left
    std::vector<int> stuckGroups;  // cars in each group that needs a stop, as the waves meet them
    int64_t reachableStates = 0;   // states reachable from the start, capped
    bool graphCapped = false;      // the count stopped at the cap
    int forcedMoves = 0;           // solution steps where exactly one move keeps the optimum (narrow steps)
    int deadEndMoves = 0;          // moves, summed over the solution steps, that make it unsolvable
    int wastefulMoves = 0;         // moves, summed likewise, that keep it solvable but cost extra
    double branching = 0.0;        // mean number of moves that change the board, per step
    double score = 0.0;
};

// Measures a board that `solved` (a Solve of this board) solved; a board without a solution has
// no difficulty and gets a zero record with only its size filled in.
Difficulty MeasureDifficulty(const Board& board, const SolveResult& solved,
                             const DifficultyLimits& limits = {});

// The score of a set of measures (all fields but `score`).
double DifficultyScore(const Difficulty& measures);

// How many states are reachable from `board`, stopping at `cap`.
int64_t CountReachableStates(const Board& board, int64_t cap);

}  // namespace solver
