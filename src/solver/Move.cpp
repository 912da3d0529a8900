/*
 * Turns a swipe into a change of the board: the direction becomes a sign along the car's axis, the
 * slide rule finds the resting place, and ApplyMove writes it back. The other functions here leave
 * the board alone.
 */
#include "solver/Move.h"

namespace solver {

MoveOutcome ApplyMove(Board& board, const Move& move) {
    if (move.carIndex < 0 || move.carIndex >= static_cast<int>(board.cars.size()) ||
        !board.cars[static_cast<size_t>(move.carIndex)].onLot) {
        return MoveOutcome::Invalid;
    }
    BoardCar& entry = board.cars[static_cast<size_t>(move.carIndex)];
    const int to = SlideOnBoard(board, move.carIndex, DirectionSign(entry.car, move.direction));
    // Tested before the lane comparison, since kLeavesLot is a marker and must not reach SetLane.
    // Only onLot is cleared: the car keeps its last cells, so a reader has to check onLot first.
    if (to == kLeavesLot) {
        entry.onLot = false;
        return MoveOutcome::Left;
    }
    if (to == entry.car.Lane()) {
        return MoveOutcome::Blocked;
    }
    entry.car.SetLane(to);
    return MoveOutcome::Slid;
}

int SlideOnBoard(const Board& board, int carIndex, int sign) {
    const Car& car = board.cars[static_cast<size_t>(carIndex)].car;
    const int extent = car.axis == Axis::X ? board.width : board.height;
    return SlideAlongLine(car.Lane(), car.Length(), extent, sign,
                          [&](int along) { return board.IsFree(car.SliceAt(along), carIndex); });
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
