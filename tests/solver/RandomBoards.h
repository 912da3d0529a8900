#pragma once
// Small random boards for comparing solvers: a few cars of length 2 or 3 and single-cell obstacles
// dropped on free cells of a grid of at most `maxSide` × `maxSide`.

#include "solver/Board.h"

#include <random>

namespace solver::test {

Board RandomBoard(std::mt19937& random, int maxSide, int maxCars, int maxObstacles);

}  // namespace solver::test
