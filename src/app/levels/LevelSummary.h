#pragma once
// What `zelbar-levels stats --summary` prints: the difficulty measures over the whole level set,
// and the set's targets, each with its figure and whether it is met.
//
// "The 8 x 8 stage on" is every level from the first one on a lot of at least 8 x 8 onward, in
// play order: the part of the curve where the puzzles are meant to be deep.

#include "solver/Difficulty.h"

#include <iosfwd>
#include <vector>

namespace levels {

struct LevelFigures {
    int width = 0;
    int height = 0;
    solver::Difficulty difficulty;
    bool solved = false;
    int moveLimit = 0;  // 0 when the level has no move limit
};

// Levels of at most this many moves over the optimum have a limit that bites.
inline constexpr int kTightSlack = 2;

// Writes the summary; returns true when every target is met.
bool WriteSummary(const std::vector<LevelFigures>& levels, std::ostream& out);

}  // namespace levels
