/*
 * Counts the cars left and checks that a board is playable, reporting the first problem found. The
 * grid's size is tested before the pieces, whose checks rely on it.
 */
#include "solver/Board.h"

namespace solver {

int Board::CarsOnLot() const {
    int count = 0;
    for (const BoardCar& entry : cars) {
        count += entry.onLot ? 1 : 0;
    }
    return count;
}

std::string BoardError(const Board& board) {
    if (board.width <= 0 || board.height <= 0) {
        return "the grid has no cells";
    }
    if (board.width > kMaxBoardSide || board.height > kMaxBoardSide) {
        return "the grid is larger than " + std::to_string(kMaxBoardSide) + " x " +
               std::to_string(kMaxBoardSide);
    }
    // Rectangles include their last cell, so a grid 6 wide ends at x = 5.
    const CellRect lot{0, 0, board.width - 1, board.height - 1};
    for (size_t i = 0; i < board.cars.size(); ++i) {
        // A departed car keeps its index but takes no space, so its rectangle is not checked.
        if (!board.cars[i].onLot) {
            continue;
        }
        const CellRect& rect = board.cars[i].car.rect;
        if (rect.minX < lot.minX || rect.minY < lot.minY || rect.maxX > lot.maxX || rect.maxY > lot.maxY) {
            return "car " + std::to_string(i) + " lies outside the grid";
        }
        for (size_t j = 0; j < board.obstacles.size(); ++j) {
            if (rect.Overlaps(board.obstacles[j])) {
                return "car " + std::to_string(i) + " overlaps obstacle " + std::to_string(j);
            }
        }
        // Starting at i + 1 tests each pair once, and the message names the lower index first.
        for (size_t j = i + 1; j < board.cars.size(); ++j) {
            if (board.cars[j].onLot && rect.Overlaps(board.cars[j].car.rect)) {
                return "car " + std::to_string(i) + " overlaps car " + std::to_string(j);
            }
        }
    }
    return {};
}

}  // namespace solver
