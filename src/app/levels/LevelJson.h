#pragma once
// A generated level as one line of the level database's JSON (docs/levels.md), with the tool's own
// notes beside the members the game reads: "difficulty" (the score) and "measures".

#include "solver/LevelGenerator.h"

#include <string>

namespace levels {

std::string GeneratedLevelJson(const solver::GeneratedLevel& level);

}  // namespace levels
