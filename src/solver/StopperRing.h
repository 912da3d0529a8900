#pragma once
// The smallest pattern of pieces we know that needs a stop: four cars in a ring, each held at one
// end by an obstacle and at the other by the next car, and one of them with a gap before the car it
// would stop against. Nothing can leave until that car slides across the gap; then the ring opens.
//
//     . # . . . .        S: held above by the obstacle, below by X
//     . S . H H #        H: held right by the obstacle; sliding left onto S frees V's column
//     . S . . V .        V: held below by the obstacle, above by H
//     # X X X V .        X: held left by the obstacle, right by V
//     . . . . # .
//
// The generator puts it, turned or mirrored, on a free part of a lot and builds the rest around it.

#include "solver/Board.h"

#include <vector>

namespace solver {

struct RingPieces {
    std::vector<Car> cars;  // S, H, V, X, each with its nose toward grid row 0 or −x
    std::vector<CellRect> obstacles;
    int width = 0;  // the pattern's bounding box, after the turn
    int height = 0;
};

// The pattern turned by `quarterTurns` (0..3) a quarter clockwise, mirrored left to right first when
// `mirrored`, with its bounding box's corner at `corner`.
RingPieces StopperRing(int quarterTurns, bool mirrored, Cell corner);

}  // namespace solver
