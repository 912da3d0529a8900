#pragma once
// The optimal solver: the fewest moves that clear a board.
//
// A best-first search (A*) over packed states. The bound on the moves still needed is the number
// of cars on the lot (each needs its exit move), plus one when driving out whatever can leave, in
// any order, does not clear the lot: then some car must stop part-way first. That bound is exact
// whenever the drive-out clears the lot, so such a state ends its branch with a known cost, and the
// search stops as soon as no open state can beat the best cost found.
//
// Pruned without loss: states in which some car is boxed in for good, and the order of exits of
// cars that no other car can ever reach (they leave at once, each for one move). Driving out
// whatever can leave is never assumed to be best in general: a car that stays may be the stopper
// another car needs.

#include "solver/Board.h"
#include "solver/SolveResult.h"

namespace solver {

SolveResult Solve(const Board& board, const SolveLimits& limits = {});

// True when driving out every car that can leave, again and again, clears the lot: then the board
// is solved with one move per car, which no solution can beat.
bool ClearsByDrivingOut(const Board& board);

}  // namespace solver
