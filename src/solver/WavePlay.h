#pragma once
// A board played the way a player reads it: in exit waves. Each wave, every car that can leave
// leaves at once; when none can and cars remain, the lot is stuck, and the optimal solver's moves
// from there are played up to the first car that leaves (those are the stops), then the waves go on.
//
// Along the way it measures how deep the order of exits goes:
// - `waves`: the rounds with at least one exit, stops or not in between;
// - `forcedOrder`: the longest chain of cars c1, c2, ..., ck in which each car leaves in the wave
//   after the one before it and has no way out while that one still stands where it stood (with
//   every other car that has left by then gone): an order of exits the player cannot avoid;
// - `stuckGroups`: at each stuck point, the size of every group of cars that hold each other in
//   place (StateSpace::StuckGroups); each group costs at least one stop.

#include "solver/Board.h"

#include <cstdint>
#include <vector>

namespace solver {

struct WavePlay {
    int waves = 0;
    int wavesBeforeStop = 0;  // the waves before the first stuck point (all of them when none)
    int forcedOrder = 0;
    int stops = 0;                 // moves played at stuck points that left no car off the lot
    std::vector<int> stuckGroups;  // cars per stuck group, stuck point after stuck point
    bool cleared = false;          // false when a stuck point had no solution within the budget
};

// `maxSolveStates` is the budget of each solve at a stuck point; with 0 the play ends at the first.
WavePlay PlayInWaves(const Board& board, int64_t maxSolveStates = 20'000);

}  // namespace solver
