#pragma once
// One text per distinct board, whatever order its pieces are listed in: two levels that are the
// same puzzle give the same text, so a level set can refuse duplicates.

#include "solver/Board.h"

#include <string>

namespace solver {

// Grid size, then the obstacle cells on the lot and the cars' cells and axes, each list sorted. Which way a
// nose points does not count: a car drives both ways, so the puzzle is the same. Cars that have
// left do not count.
std::string CanonicalForm(const Board& board);

}  // namespace solver
