#include "solver/Move.h"

namespace solver {

namespace {

bool CellTaken(const Board& board, int self, Cell cell) {
    for (const CellRect& obstacle : board.obstacles) {
        if (obstacle.Contains(cell)) {
            return true;
        }
    }
    for (size_t i = 0; i < board.cars.size(); ++i) {
        if (static_cast<int>(i) != self && board.cars[i].onLot && board.cars[i].car.rect.Contains(cell)) {
            return true;
        }
    }
    return false;
}

// True when the slice of cells the car would enter next, one step along its axis, is free.
bool SliceFree(const Board& board, int self, const Car& car, int along) {
    if (car.axis == Axis::X) {
        for (int y = car.rect.minY; y <= car.rect.maxY; ++y) {
            if (CellTaken(board, self, Cell{along, y})) {
                return false;
            }
        }
    } else {
        for (int x = car.rect.minX; x <= car.rect.maxX; ++x) {
            if (CellTaken(board, self, Cell{x, along})) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

MoveOutcome ApplyMove(Board& board, const Move& move) {
    if (move.carIndex < 0 || move.carIndex >= static_cast<int>(board.cars.size()) ||
        !board.cars[static_cast<size_t>(move.carIndex)].onLot) {
        return MoveOutcome::Invalid;
    }
    BoardCar& entry = board.cars[static_cast<size_t>(move.carIndex)];
    Car& car = entry.car;
    const int sign = DirectionSign(car, move.direction);
    const int extent = car.axis == Axis::X ? board.width : board.height;
    int& low = car.axis == Axis::X ? car.rect.minX : car.rect.minY;
    int& high = car.axis == Axis::X ? car.rect.maxX : car.rect.maxY;
    int steps = 0;
    for (int next = sign > 0 ? high + 1 : low - 1; next >= 0 && next < extent; next += sign) {
        if (!SliceFree(board, move.carIndex, car, next)) {
            low += sign * steps;
            high += sign * steps;
            return steps == 0 ? MoveOutcome::Blocked : MoveOutcome::Slid;
        }
        ++steps;
    }
    entry.onLot = false;
    return MoveOutcome::Left;
}

int DirectionSign(const Car& car, Direction direction) {
    return direction == Direction::Forward ? car.forwardSign : -car.forwardSign;
}

const char* ToString(Direction direction) {
    return direction == Direction::Forward ? "Forward" : "Backward";
}

std::string ToString(const Move& move) {
    return std::to_string(move.carIndex) + " " + ToString(move.direction);
}

}  // namespace solver
