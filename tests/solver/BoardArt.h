#pragma once
// Boards drawn as text for solver tests. Each string is one grid row, row 0 first. '.' is free,
// '#' an obstacle cell, a letter a car cell. `noses` gives each car's letter and the way its nose
// points ('^' toward row 0, 'v', '<', '>'); car indices follow the order of `noses`.

#include "solver/Board.h"

#include <string>
#include <utility>
#include <vector>

namespace solver::test {

Board BoardFromArt(const std::vector<std::string>& rows, const std::vector<std::pair<char, char>>& noses);

}  // namespace solver::test
