#pragma once
// One swipe on the board and what it does.
//
// A swipe slides one car along its own axis until it stands next to the first car or obstacle in
// its way; when nothing at all is in its way it leaves the lot. A swipe that cannot move the car
// leaves the board as it was (it still counts against a move limit, which is the caller's business).

#include "solver/Board.h"
#include "solver/Slide.h"

#include <string>

namespace solver {

enum class Direction { Forward, Backward };

struct Move {
    int carIndex = 0;
    Direction direction = Direction::Forward;
    friend bool operator==(const Move&, const Move&) = default;
};

enum class MoveOutcome {
    Blocked,  // the car could not move at all
    Slid,     // the car stopped part-way, next to what is in its way
    Left,     // the car left the lot
    Invalid,  // no such car on the lot
};

// Applies `move` to `board` in place and says what happened.
MoveOutcome ApplyMove(Board& board, const Move& move);

// Where car `carIndex` (on the lot) comes to rest when driven toward `sign` along its axis, without
// moving it: its new lowest coordinate along the axis, or kLeavesLot.
int SlideOnBoard(const Board& board, int carIndex, int sign);

// The sign along the car's axis that `direction` drives it (+1 or −1).
int DirectionSign(const Car& car, Direction direction);

// "Forward" / "Backward".
const char* ToString(Direction direction);

// "3 Forward": the car index and the direction, as the level tool prints moves.
std::string ToString(const Move& move);

}  // namespace solver
