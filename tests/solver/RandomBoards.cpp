/*
 * Draws a grid size, then obstacles, then cars, and keeps a piece only if its cells are free.
 * Tries are capped, so a crowded grid can end with fewer pieces than drawn for, even no car. Draws
 * share one generator, so reordering them changes the boards a seed gives.
 */
#include "solver/RandomBoards.h"

namespace solver::test {

namespace {

// Both ends are included, and low must not exceed high; so maxSide must be at least 2 and maxCars
// at least 1.
int Pick(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Free(const Board& board, const CellRect& rect) {
    for (const CellRect& obstacle : board.obstacles) {
        if (obstacle.Overlaps(rect)) {
            return false;
        }
    }
    for (const BoardCar& entry : board.cars) {
        if (entry.car.rect.Overlaps(rect)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Board RandomBoard(std::mt19937& random, int maxSide, int maxCars, int maxObstacles) {
    Board board;
    board.width = Pick(random, 2, maxSide);
    board.height = Pick(random, 2, maxSide);
    const int obstacles = Pick(random, 0, maxObstacles);
    for (int tries = 0; tries < 20 && static_cast<int>(board.obstacles.size()) < obstacles; ++tries) {
        const int x = Pick(random, 0, board.width - 1);
        const int y = Pick(random, 0, board.height - 1);
        if (Free(board, CellRect{x, y, x, y})) {
            board.obstacles.push_back(CellRect{x, y, x, y});
        }
    }
    const int cars = Pick(random, 1, maxCars);
    // Skipped lengths use up tries too; with maxCars 7 there are 420.
    for (int tries = 0; tries < 60 * maxCars && static_cast<int>(board.cars.size()) < cars; ++tries) {
        Car car;
        car.axis = Pick(random, 0, 1) == 0 ? Axis::X : Axis::Y;
        car.forwardSign = Pick(random, 0, 1) == 0 ? -1 : 1;
        const int length = Pick(random, 2, 3);
        const int extent = car.axis == Axis::X ? board.width : board.height;
        // Length 3 on an extent of 2 would give Pick the range 0 to -1.
        if (length > extent) {
            continue;
        }
        // Extent 6 and length 3 allow starts 0 to 3, so the last cell is at most 5.
        const int along = Pick(random, 0, extent - length);
        const int cross = Pick(random, 0, (car.axis == Axis::X ? board.height : board.width) - 1);
        car.rect = car.axis == Axis::X ? CellRect{along, cross, along + length - 1, cross}
                                       : CellRect{cross, along, cross, along + length - 1};
        if (Free(board, car.rect)) {
            board.AddCar(car);
        }
    }
    return board;
}

}  // namespace solver::test
