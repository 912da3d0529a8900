#pragma once
// The checks `zelbar-levels validate` makes on a loaded level database: every level is solvable,
// its stored optimum and solution are right, a limit leaves room for the optimum, no two levels are
// the same board, and each tutorial step swipes a real car along its axis on an optimal path.

#include "kit/LevelDatabase.h"
#include "kit/TutorialDatabase.h"
#include "solver/SolveResult.h"

#include <string>
#include <vector>

namespace levels {

// The seconds a time-limited level of `optimalMoves` must at least allow: the clock starts at the
// first move, and a player needs time to look before each move and for the last car to drive off
// before the time is up.
int FairSeconds(int optimalMoves);

struct LevelCheck {
    int level = 0;
    solver::SolveResult solved;
    std::vector<std::string> problems;  // empty when the level passes
};

struct ValidationReport {
    std::vector<LevelCheck> levels;
    int Solvable() const;
    int Failing() const;
};

// `tutorials` may be nullptr: then no tutorial is checked.
ValidationReport Validate(const kit::LevelDatabase& database, const kit::TutorialDatabase* tutorials);

}  // namespace levels
